// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "platform/Files.h"

#include <filesystem>
#include <optional>

namespace model {

// What tells a file's versions apart for the readers that keep a parsed copy: its modification
// time, its size and its inode, taken at one look.
struct FileStamp {
    platform::FileVersion version;
    bool operator==(const FileStamp&) const = default;

    // Nothing when the file is missing or cannot be looked at.
    static std::optional<FileStamp> of(const std::filesystem::path& file);
};

} // namespace model
