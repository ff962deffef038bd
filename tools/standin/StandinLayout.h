// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <filesystem>
#include <string>

namespace standin {

// Where the stand-in game lies. Prefix writes a bare Wine prefix into the target folder; every
// other layout treats the target folder as a player's home and puts the game where that way of
// running it keeps it.
// LutrisYml keeps the prefix outside ~/Games, named only by Lutris's game file; SteamInWine
// installs the game with a Windows Steam client inside ~/.wine, into a library on drive D:.
// The launchers that run a disc copy: ProtonShortcut, the Proton prefix of a game added to Steam
// (steamapps/compatdata/<id>/pfx); PlayOnLinux (~/.PlayOnLinux/wineprefix/<name>, a 32-bit
// prefix); CrossOver (~/.cxoffice/<bottle>); Heroic (~/Games/Heroic/Prefixes/default/<game>, named
// in Heroic's GamesConfig). Their 64-bit prefixes hold the key where the game's 32-bit installer
// puts it, below Wow6432Node, and the default folder below "Program Files (x86)".
enum class StandinLayout {
    Prefix,
    Wine,
    Steam,
    FlatpakSteam,
    Lutris,
    Bottles,
    LutrisYml,
    SteamInWine,
    ProtonShortcut,
    PlayOnLinux,
    CrossOver,
    Heroic,
};

// "wine", "steam", "flatpak-steam", "lutris", "bottles", "lutris-yml", "steam-in-wine",
// "proton-shortcut", "playonlinux", "crossover", "heroic". Throws std::invalid_argument for any
// other name.
StandinLayout layoutFromName(const std::string& name);
// The names above, for the usage text.
std::string layoutNames();

// Writes what surrounds the game in the layout below `target` (a prefix with the uninstall key
// naming `installLocation`, or a Steam root whose libraryfolders.vdf names a second library) and
// returns the game folder, created, for the game's files.
std::filesystem::path prepareLayout(StandinLayout layout, const std::filesystem::path& target,
                                    const std::string& installLocation, bool wow64Only);

} // namespace standin
