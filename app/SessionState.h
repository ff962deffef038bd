#pragma once

#include "model/GameFolders.h"

#include <filesystem>

// What the start-up sequence finds and every later step relies on. Owned by MainWindow and handed on
// by reference; its folders are the ones the list session reads.
struct SessionState : model::GameFolders {
    // Where the program keeps the game folder the player chose; the reset removes it.
    std::filesystem::path settingsFile;

    bool gamePresentCL = false;
    bool gamePresentWC = false;
    bool gamePresentAD = false;
};
