// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "model/Edition.h"
#include "model/GameFolders.h"

#include <filesystem>

// What the start-up sequence finds and every later step relies on. Owned by MainWindow and handed on
// by reference; its folders are the ones the list session reads.
struct SessionState : model::GameFolders {
    // Where the program keeps the game folder the player chose; the reset removes it.
    std::filesystem::path settingsFile;

    // The folder --game-folder named when the game folder is another one (the game lies below it,
    // or it is a Wine prefix whose registry names the game); empty otherwise. The start view says so.
    std::filesystem::path commandLineGameFolder;

    // The editions whose programs lie in the game folder.
    model::EditionSet editions;
};
