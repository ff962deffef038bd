#pragma once

#include <cstdint>
#include <filesystem>
#include <optional>

namespace model {

// What tells a file's versions apart for the readers that keep a parsed copy: its modification
// time and its size.
struct FileStamp {
    std::filesystem::file_time_type modified;
    std::uintmax_t size = 0;
    bool operator==(const FileStamp&) const = default;

    // Nothing when the file is missing or cannot be looked at.
    static std::optional<FileStamp> of(const std::filesystem::path& file);
};

} // namespace model
