// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "tools/standin/StandinOptions.h"

namespace standin {

// Writes the stand-in installation: the layout's surroundings (a Wine prefix with its registry or a
// Steam library), the game folder with the chosen editions' executables and string tables and,
// with AD, the technology tree. The same options give the same bytes. Throws std::exception with a message on any failure.
class StandinGenerator {
public:
    explicit StandinGenerator(StandinOptions options);
    // Returns the game folder it wrote.
    std::filesystem::path run() const;

    // Real trees hold about one technology per ten strings.
    static std::size_t techFillerCount(std::size_t strings);
    // Real unit data holds about one unit per ten strings, a few kilobytes each.
    static std::size_t protoFillerCount(std::size_t strings);

private:
    void writeEdition(const std::string& code, const std::filesystem::path& gameFolder) const;
    void writeTechTree(const std::filesystem::path& gameFolder) const;

    StandinOptions options_;
};

} // namespace standin
