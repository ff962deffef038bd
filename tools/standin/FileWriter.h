// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <filesystem>
#include <string>

namespace standin {

class FileWriter {
public:
    // Writes the bytes as the whole file, creating its folder; throws std::runtime_error on failure.
    static void write(const std::filesystem::path& file, const std::string& bytes);
};

} // namespace standin
