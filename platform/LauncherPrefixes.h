// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "platform/Launcher.h"

#include <filesystem>
#include <optional>
#include <vector>

namespace platform {

// A folder in which a launcher keeps Wine prefixes, or a folder of its settings that names them.
struct LauncherPlace {
    Launcher launcher;
    std::filesystem::path folder;
};

// A Wine prefix (a folder that holds system.reg) and the place it was found in.
struct LauncherPrefix {
    std::filesystem::path prefix;
    Launcher launcher;
    std::filesystem::path place;
};

// The Wine prefixes that launchers keep for a home folder, where a retail copy of the game may
// have been installed:
//  - Steam: the Proton prefix of each game added to Steam from outside it, compatdata/<id>/pfx in
//    the steamapps folder of every Steam library;
//  - Lutris: the prefixes its game files name (native, then Flatpak), those directly below ~/Games
//    or one level deeper (~/Games/<slug>/<sub>);
//  - Bottles: its bottles, native and Flatpak;
//  - Heroic: the prefixes its settings name (native, then Flatpak; a named folder that is no
//    prefix is the default folder that holds them), those below ~/Games/Heroic/Prefixes, directly
//    or one level deeper (~/Games/Heroic/Prefixes/default/<game>);
//  - PlayOnLinux: ~/.PlayOnLinux/wineprefix/<name>;
//  - CrossOver: its bottles, ~/.cxoffice/<bottle>.
// A prefix that Proton made (for Steam, or for Heroic and Lutris when they run Proton) lies in
// pfx/ of the folder the launcher names; that folder stands for it.
class LauncherPrefixes {
public:
    LauncherPrefixes(std::filesystem::path home, std::vector<std::filesystem::path> steamLibraries);

    // Every place looked in, in the order above, whether it exists or not.
    std::vector<LauncherPlace> places() const;

    // The prefixes of the places, in their order and in name order within each; each prefix once
    // however many ways lead to it (links, a game file naming a prefix below ~/Games), at the
    // first place that leads to it.
    std::vector<LauncherPrefix> prefixes() const;

    // The prefix that a folder is: the folder itself when it holds system.reg, else its pfx/ when
    // that does; nothing for any other folder.
    static std::optional<std::filesystem::path> prefixAt(const std::filesystem::path& folder);

private:
    enum class Reading { PrefixesBelow, PrefixesTwoBelow, LutrisGameFiles, HeroicSettings };
    struct Place {
        LauncherPlace place;
        Reading reading;
    };

    std::vector<Place> readablePlaces() const;
    std::vector<std::filesystem::path> prefixesIn(const Place& place) const;

    std::filesystem::path home_;
    std::vector<std::filesystem::path> steamLibraries_;
};

} // namespace platform
