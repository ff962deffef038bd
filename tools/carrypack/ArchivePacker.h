// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <filesystem>
#include <string>
#include <vector>

// Packs every file below a folder into a ZIP archive that depends on nothing but the files'
// relative paths and bytes: entries sorted by path, each folder as an entry of its own before its
// contents, one fixed date, fixed permissions, deflate compression.
class ArchivePacker {
public:
    explicit ArchivePacker(std::filesystem::path folder);

    // The entry names, "/" between the parts and after folder names, in archive order.
    std::vector<std::string> entryNames() const;
    // Writes the archive; false, with the reason in error(), when that fails.
    bool write(const std::filesystem::path& archive);
    const std::string& error() const { return error_; }

private:
    bool writeEmpty(const std::filesystem::path& archive);

    std::filesystem::path folder_;
    std::string error_;
};
