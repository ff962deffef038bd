// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <filesystem>
#include <string>
#include <vector>

namespace model {

// The catalogue text lists (map types, resources, convertible units, target groups, pictures):
// one entry per line, in file order.
class TextList {
public:
    // Lines end with CR LF (a lone LF or CR also ends a line); a line break at the very end adds
    // no entry, and a UTF-8 byte-order mark is not part of the first entry. Throws ModelError.
    static std::vector<std::string> read(const std::filesystem::path& file);
    // The same for text in memory.
    static std::vector<std::string> split(std::string_view text);
};

} // namespace model
