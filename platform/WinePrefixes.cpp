#include "platform/WinePrefixes.h"

#include "platform/Files.h"

#include <algorithm>

namespace fs = std::filesystem;

namespace platform {

namespace {

const char* const kPrefixPlaces[] = {
    "Games",
    ".local/share/bottles/bottles",
    ".var/app/com.usebottles.bottles/data/bottles/bottles",
};

std::vector<fs::path> prefixesBelow(const fs::path& place)
{
    std::vector<fs::path> prefixes;
    std::error_code error;
    for (fs::directory_iterator it(place, error), end; !error && it != end; it.increment(error)) {
        if (isRegularFile(it->path() / "system.reg"))
            prefixes.push_back(it->path());
    }
    std::sort(prefixes.begin(), prefixes.end());
    return prefixes;
}

} // namespace

std::vector<fs::path> managedWinePrefixes(const fs::path& home)
{
    std::vector<fs::path> prefixes;
    if (home.empty())
        return prefixes;
    for (const char* place : kPrefixPlaces) {
        for (fs::path& prefix : prefixesBelow(home / place))
            prefixes.push_back(std::move(prefix));
    }
    return prefixes;
}

} // namespace platform
