#pragma once

#include <filesystem>
#include <string>

namespace standin {

// Where the stand-in game lies. Prefix writes a bare Wine prefix into the target folder; every
// other layout treats the target folder as a player's home and puts the game where that way of
// running it keeps it.
// LutrisYml keeps the prefix outside ~/Games, named only by Lutris's game file; SteamInWine
// installs the game with a Windows Steam client inside ~/.wine, into a library on drive D:.
enum class StandinLayout { Prefix, Wine, Steam, FlatpakSteam, Lutris, Bottles, LutrisYml, SteamInWine };

// "wine", "steam", "flatpak-steam", "lutris", "bottles", "lutris-yml", "steam-in-wine". Throws
// std::invalid_argument for any other name.
StandinLayout layoutFromName(const std::string& name);
// The names above, for the usage text.
std::string layoutNames();

// Writes what surrounds the game in the layout below `target` (a prefix with the uninstall key
// naming `installLocation`, or a Steam root whose libraryfolders.vdf names a second library) and
// returns the game folder, created, for the game's files.
std::filesystem::path prepareLayout(StandinLayout layout, const std::filesystem::path& target,
                                    const std::string& installLocation, bool wow64Only);

} // namespace standin
