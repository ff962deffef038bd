// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "model/Edition.h"
#include "platform/Launcher.h"

#include <filesystem>
#include <optional>
#include <vector>

namespace model {

// What a folder holds of the game: the editions whose executables lie in it (letter case
// ignored) and whether it has the game's "data" folder.
struct GameFolderContents {
    EditionSet editions;
    bool hasData = false;

    bool holdsGame() const { return !editions.empty() && hasData; }

    static GameFolderContents of(const std::filesystem::path& folder);
};

// One installation of the game found on this machine.
struct GameInstallation {
    std::filesystem::path folder; // ends in a separator, like every GameFolder
    EditionSet editions;
    // How it was found, for the player choosing between several: the launcher, and the Wine
    // prefix or Steam library it lies in.
    platform::Launcher launcher = platform::Launcher::Wine;
    std::filesystem::path place;

    // The installation in the folder, or nothing when the folder does not hold the game.
    static std::optional<GameInstallation> inspect(const std::filesystem::path& folder,
                                                   platform::Launcher launcher,
                                                   const std::filesystem::path& place);
};

} // namespace model
