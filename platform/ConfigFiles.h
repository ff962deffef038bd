// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace platform {

// The small configuration files of other programs (Lutris's game files, Heroic's settings), read
// without trusting them: a file far larger than such a file ever is, or one that cannot be read,
// is passed over.
class ConfigFiles {
public:
    // The regular files directly in `folder` whose names end in `extension` (letter case ignored),
    // in name order; none when the folder is missing.
    static std::vector<std::filesystem::path> in(const std::filesystem::path& folder,
                                                 std::string_view extension);

    // The file's bytes; nothing when it is missing, unreadable or larger than a megabyte.
    static std::optional<std::string> read(const std::filesystem::path& file);

    // A path as such files name a folder: absolute, or "~" / "~/..." for the home folder; nothing
    // for an empty or relative one.
    static std::optional<std::filesystem::path> folderNamed(const std::string& path,
                                                            const std::filesystem::path& home);
};

} // namespace platform
