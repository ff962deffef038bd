// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <filesystem>
#include <string_view>
#include <vector>

namespace platform {

// Heroic names the Wine prefix of each game in its settings: "winePrefix" in GamesConfig/<id>.json
// (one file per game, a sideloaded disc copy included) and, as the default for new games, in
// config.json. They lie in ~/.config/heroic, for the Flatpak Heroic in
// ~/.var/app/com.heroicgameslauncher.hgl/config/heroic. A prefix may lie anywhere.
class HeroicConfig {
public:
    explicit HeroicConfig(std::filesystem::path home);

    // The settings folders: native Heroic first, then Flatpak's; none without a home.
    std::vector<std::filesystem::path> configFolders() const;

    // The folders that one settings folder names as "winePrefix": config.json first, then the
    // files of GamesConfig in name order. Files that cannot be read are passed over.
    std::vector<std::filesystem::path> foldersNamedIn(const std::filesystem::path& configFolder) const;

    // Every "winePrefix" of one settings file that names a folder (absolute, or below "~").
    static std::vector<std::filesystem::path> prefixFoldersOf(std::string_view json,
                                                              const std::filesystem::path& home);

private:
    std::filesystem::path home_;
};

} // namespace platform
