// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "model/RunningGame.h"

#include <filesystem>

namespace model {

// The two folders every file of the program lies below: the player's work folder (the Documents
// folder + "My Games/Age of Empires 3/") and the game's installation folder, and the check for the
// running game. The start-up sequence finds them once; everything after reads them from that one
// place.
struct GameFolders {
    std::filesystem::path workFolder;
    std::filesystem::path gameFolder;
    // How the start looked for a running game; every writer of the game's files asks it again.
    ProcessCheck isProcessRunning;
};

} // namespace model
