// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/LauncherPrefixes.h"

#include "platform/Files.h"
#include "platform/HeroicConfig.h"
#include "platform/LutrisConfig.h"

#include <algorithm>

namespace fs = std::filesystem;

namespace platform {

namespace {

// Each name below is relative to the home folder and is joined to home_ in readablePlaces.
const char* const kLutrisGames = "Games";
// Native first, then Flatpak. Because the first place to reach a prefix keeps it, a prefix shared
// by both counts as native.
const char* const kBottles[] = {
    ".local/share/bottles/bottles",
    ".var/app/com.usebottles.bottles/data/bottles/bottles",
};
const char* const kHeroicPrefixes = "Games/Heroic/Prefixes";
const char* const kPlayOnLinuxPrefixes = ".PlayOnLinux/wineprefix";
const char* const kCrossOverBottles = ".cxoffice";

// The subfolders of a place, sorted so that the results do not depend on the order the system
// lists them in. A missing place, or an error part way through, gives the folders found so far,
// possibly none, without throwing.
std::vector<fs::path> foldersIn(const fs::path& place)
{
    std::vector<fs::path> folders;
    std::error_code error;
    for (fs::directory_iterator it(place, error), end; !error && it != end; it.increment(error)) {
        if (isFolder(it->path()))
            folders.push_back(it->path());
    }
    std::sort(folders.begin(), folders.end());
    return folders;
}

void addPrefixesBelow(const fs::path& place, std::vector<fs::path>& prefixes)
{
    for (const fs::path& folder : foldersIn(place)) {
        if (auto prefix = LauncherPrefixes::prefixAt(folder))
            prefixes.push_back(std::move(*prefix));
    }
}

// ~/Games/<slug> of Lutris, or one level deeper (~/Games/<slug>/prefix) when the installer keeps
// other files beside it; Heroic's ~/Games/Heroic/Prefixes/<game> or .../default/<game>. Below a
// prefix nothing more is looked for.
void addPrefixesTwoBelow(const fs::path& place, std::vector<fs::path>& prefixes)
{
    // Either a subfolder is a prefix itself, or its own subfolders are tried. The search goes no
    // deeper than two levels.
    for (const fs::path& folder : foldersIn(place)) {
        if (auto prefix = LauncherPrefixes::prefixAt(folder))
            prefixes.push_back(std::move(*prefix));
        else
            addPrefixesBelow(folder, prefixes);
    }
}

// Heroic's default "winePrefix" is the folder that holds a prefix for each game.
void addNamedPrefixes(const std::vector<fs::path>& folders, std::vector<fs::path>& prefixes)
{
    for (const fs::path& folder : folders) {
        if (auto prefix = LauncherPrefixes::prefixAt(folder))
            prefixes.push_back(std::move(*prefix));
        else
            addPrefixesBelow(folder, prefixes);
    }
}

// The key that spots one prefix reached in two ways. The canonical path resolves links. When it
// cannot be made, the lexically normal form is used, so "a/./b" and "a/b" still match.
fs::path identity(const fs::path& folder)
{
    std::error_code error;
    fs::path canonical = fs::canonical(folder, error);
    return error ? folder.lexically_normal() : canonical;
}

} // namespace

LauncherPrefixes::LauncherPrefixes(fs::path home, std::vector<fs::path> steamLibraries)
    : home_(std::move(home)), steamLibraries_(std::move(steamLibraries))
{
}

std::optional<fs::path> LauncherPrefixes::prefixAt(const fs::path& folder)
{
    // A folder holding system.reg directly is preferred over its pfx/.
    if (isRegularFile(folder / "system.reg"))
        return folder;
    // Proton's own files (version, tracked_files) lie beside the prefix it makes.
    if (isRegularFile(folder / "pfx" / "system.reg"))
        return folder / "pfx";
    return std::nullopt;
}

// Steam libraries come first and are listed even without a home; every other place needs one. This
// order is the order of prefixes() and decides which launcher and place a prefix reached twice is
// credited to.
std::vector<LauncherPrefixes::Place> LauncherPrefixes::readablePlaces() const
{
    std::vector<Place> places;
    for (const fs::path& library : steamLibraries_)
        places.push_back({{Launcher::SteamShortcut, resolveCaseBlind(library, "steamapps/compatdata")},
                          Reading::PrefixesBelow});
    if (home_.empty())
        return places;
    // Lutris game files come before ~/Games. A prefix that a game file names and that also lies
    // below ~/Games is credited to the game-file folder.
    for (const fs::path& folder : LutrisConfig(home_).gameFileFolders())
        places.push_back({{Launcher::Lutris, folder}, Reading::LutrisGameFiles});
    places.push_back({{Launcher::Lutris, home_ / kLutrisGames}, Reading::PrefixesTwoBelow});
    for (const char* bottles : kBottles)
        places.push_back({{Launcher::Bottles, home_ / bottles}, Reading::PrefixesBelow});
    for (const fs::path& folder : HeroicConfig(home_).configFolders())
        places.push_back({{Launcher::Heroic, folder}, Reading::HeroicSettings});
    places.push_back({{Launcher::Heroic, home_ / kHeroicPrefixes}, Reading::PrefixesTwoBelow});
    places.push_back({{Launcher::PlayOnLinux, home_ / kPlayOnLinuxPrefixes}, Reading::PrefixesBelow});
    places.push_back({{Launcher::CrossOver, home_ / kCrossOverBottles}, Reading::PrefixesBelow});
    return places;
}

std::vector<LauncherPlace> LauncherPrefixes::places() const
{
    std::vector<LauncherPlace> places;
    for (const Place& place : readablePlaces())
        places.push_back(place.place);
    return places;
}

std::vector<fs::path> LauncherPrefixes::prefixesIn(const Place& place) const
{
    std::vector<fs::path> prefixes;
    // How a place is read depends on its Reading. The first two kinds look at folders on disk; the
    // last two read the launcher's settings files to find folders.
    switch (place.reading) {
    case Reading::PrefixesBelow:
        addPrefixesBelow(place.place.folder, prefixes);
        break;
    case Reading::PrefixesTwoBelow:
        addPrefixesTwoBelow(place.place.folder, prefixes);
        break;
    case Reading::LutrisGameFiles:
        // Each named folder counts only when prefixAt finds a prefix there, itself or its pfx/.
        for (const fs::path& folder : LutrisConfig(home_).prefixesNamedIn(place.place.folder)) {
            if (auto prefix = prefixAt(folder))
                prefixes.push_back(std::move(*prefix));
        }
        break;
    case Reading::HeroicSettings:
        addNamedPrefixes(HeroicConfig(home_).foldersNamedIn(place.place.folder), prefixes);
        break;
    }
    return prefixes;
}

std::vector<LauncherPrefix> LauncherPrefixes::prefixes() const
{
    std::vector<LauncherPrefix> found;
    std::vector<fs::path> seen;
    // seen holds the identity of each prefix kept, and a later prefix with the same identity is
    // skipped. The prefix stored is the path as found, not its identity.
    for (const Place& place : readablePlaces()) {
        for (fs::path& prefix : prefixesIn(place)) {
            fs::path key = identity(prefix);
            if (std::find(seen.begin(), seen.end(), key) != seen.end())
                continue;
            seen.push_back(std::move(key));
            found.push_back({std::move(prefix), place.place.launcher, place.place.folder});
        }
    }
    return found;
}

} // namespace platform
