// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "model/GameInstallation.h"
#include "platform/Launcher.h"

#include <cstddef>
#include <filesystem>
#include <string>
#include <vector>

namespace model {

// A place the search looked in, for telling the player where it looked: a Wine prefix ($WINEPREFIX,
// ~/.wine), a Steam library, or a launcher's folder of prefixes or of settings.
struct SearchedPlace {
    platform::Launcher launcher;
    std::filesystem::path folder;
    bool exists = false;
    // The Wine prefixes read there (a Wine place: 1 when it is one).
    std::size_t prefixes = 0;
};

// The game's uninstall key in a prefix names a folder that does not hold the game (a game moved
// or deleted, a drive not mounted).
struct RegisteredFolderWithoutGame {
    std::filesystem::path prefix;
    std::string windowsPath;
    std::filesystem::path folder; // the Windows path mapped into the prefix
};

// What the search found, and where it looked.
struct GameSearchReport {
    std::vector<GameInstallation> installations;
    std::vector<SearchedPlace> places;
    std::vector<RegisteredFolderWithoutGame> registeredWithoutGame;
};

} // namespace model
