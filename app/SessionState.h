#pragma once

#include "model/Edition.h"

#include <filesystem>

// What the start-up sequence finds and every later step relies on. Owned by MainWindow and handed on
// by reference.
struct SessionState {
    // The user's Documents folder + "My Games/Age of Empires 3/".
    std::filesystem::path workFolder;
    // The game's installation folder, from the registry.
    std::filesystem::path gameFolder;
    // Where the program keeps the game folder the player chose; the reset removes it.
    std::filesystem::path settingsFile;

    // The editions whose programs lie in the game folder.
    model::EditionSet editions;
};
