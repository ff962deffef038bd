// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/ConfigFiles.h"

#include "platform/AsciiCase.h"
#include "platform/Files.h"

#include <algorithm>
#include <cstdint>

namespace fs = std::filesystem;

namespace platform {

namespace {

// Such files are a few kilobytes; anything far larger is none of them.
constexpr std::uintmax_t LargestConfigFile = 1 << 20;

} // namespace

std::vector<fs::path> ConfigFiles::in(const fs::path& folder, std::string_view extension)
{
    std::vector<fs::path> files;
    std::error_code error;
    // An error at opening or while iterating just ends the loop: a missing folder gives none, and
    // a later error keeps the files found so far.
    for (fs::directory_iterator it(folder, error), end; !error && it != end; it.increment(error)) {
        const std::string name = it->path().filename().string();
        // The name must be longer than the extension, so a file named only ".yml" is skipped.
        if (name.size() > extension.size() &&
            equalsIgnoringAsciiCase(std::string_view(name).substr(name.size() - extension.size()),
                                    extension) &&
            isRegularFile(it->path()))
            files.push_back(it->path());
    }
    // Directory order is unspecified; sorting makes the result repeatable.
    std::sort(files.begin(), files.end());
    return files;
}

std::optional<std::string> ConfigFiles::read(const fs::path& file)
{
    std::error_code error;
    const auto size = fs::file_size(file, error);
    // The size is checked before reading. A missing file fails here, and one of exactly 1048576
    // bytes still passes.
    if (error || size > LargestConfigFile)
        return std::nullopt;
    try {
        return readFile(file);
    } catch (const FileError&) {
        return std::nullopt;
    }
}

std::optional<fs::path> ConfigFiles::folderNamed(const std::string& path, const fs::path& home)
{
    // "~/games" takes substr(2) and gives home/games. "~" alone gives home joined with an empty
    // part. "~user" falls through and is refused as relative.
    if (path == "~" || path.rfind("~/", 0) == 0)
        return home / path.substr(path.size() > 1 ? 2 : 1);
    if (path.empty() || !fs::path(path).is_absolute())
        return std::nullopt;
    return fs::path(path);
}

} // namespace platform
