/*
 * Gathers the Wine prefixes under a home folder from Lutris's configuration, the folders below
 * ~/Games and the two Bottles places, keeping a folder only where it holds a system.reg.
 * managedWinePrefixes appends them in that order to one list, with each place's folders sorted by
 * name. eachOnce then drops every later path that resolves to a prefix already taken, so the first
 * way found wins.
 */
#include "platform/WinePrefixes.h"

#include "platform/Files.h"
#include "platform/LutrisConfig.h"

#include <algorithm>

namespace fs = std::filesystem;

namespace platform {

namespace {

// The native Bottles place and the one inside its Flatpak sandbox, relative to the home folder.
const char* const kBottlesPlaces[] = {
    ".local/share/bottles/bottles",
    ".var/app/com.usebottles.bottles/data/bottles/bottles",
};

bool isPrefix(const fs::path& folder)
{
    return isRegularFile(folder / "system.reg");
}

std::vector<fs::path> foldersIn(const fs::path& place)
{
    std::vector<fs::path> folders;
    std::error_code error;
    // The loop stops at the first error, so a place that does not exist or cannot be read yields
    // no folders rather than throwing.
    for (fs::directory_iterator it(place, error), end; !error && it != end; it.increment(error)) {
        if (isFolder(it->path()))
            folders.push_back(it->path());
    }
    // Sorted so that callers get the folders of each place in name order, whatever order the
    // directory lists them in.
    std::sort(folders.begin(), folders.end());
    return folders;
}

// Lutris puts a game's prefix at ~/Games/<slug>, or one level deeper (~/Games/<slug>/prefix)
// when the installer keeps other files beside it.
void addLutrisGameFolders(const fs::path& games, std::vector<fs::path>& prefixes)
{
    for (const fs::path& slug : foldersIn(games)) {
        // A slug folder that is itself a prefix is not searched deeper.
        if (isPrefix(slug)) {
            prefixes.push_back(slug);
            continue;
        }
        for (const fs::path& below : foldersIn(slug)) {
            if (isPrefix(below))
                prefixes.push_back(below);
        }
    }
}

// A prefix reached by several ways (a link, a game file naming ~/Games/x) is read once.
std::vector<fs::path> eachOnce(const std::vector<fs::path>& prefixes)
{
    std::vector<fs::path> unique;
    std::vector<fs::path> seen;
    for (const fs::path& prefix : prefixes) {
        std::error_code error;
        // canonical resolves links and "..", so two paths to one folder compare equal; when it
        // fails, the lexically normalised path stands in.
        fs::path identity = fs::canonical(prefix, error);
        if (error)
            identity = prefix.lexically_normal();
        // The list is searched linearly; a duplicate keeps the first path seen, not the later one.
        if (std::find(seen.begin(), seen.end(), identity) != seen.end())
            continue;
        seen.push_back(identity);
        unique.push_back(prefix);
    }
    return unique;
}

} // namespace

std::vector<fs::path> managedWinePrefixes(const fs::path& home)
{
    std::vector<fs::path> prefixes;
    // Without a home folder there is nowhere to look, and the list stays empty.
    if (home.empty())
        return prefixes;
    // Prefixes named by the Lutris configuration are still checked for a system.reg, so a stale
    // entry is dropped.
    for (const fs::path& prefix : LutrisConfig(home).prefixes()) {
        if (isPrefix(prefix))
            prefixes.push_back(prefix);
    }
    addLutrisGameFolders(home / "Games", prefixes);
    for (const char* place : kBottlesPlaces) {
        for (const fs::path& folder : foldersIn(home / place)) {
            if (isPrefix(folder))
                prefixes.push_back(folder);
        }
    }
    return eachOnce(prefixes);
}

} // namespace platform
