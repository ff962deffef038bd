// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "model/Edition.h"

#include <string>
#include <vector>

namespace model {

// The own texts of one treasure of a shared list, named by the treasure's entry id.
struct SharedTexts {
    std::string entryId;
    // As the game's string table holds them: the apply text with "%1s" for the player's name.
    std::string rollover;
    std::string apply;

    bool operator==(const SharedTexts&) const = default;
};

// A list as a player hands it to friends (see SharedListFile): the list file's bytes as they are,
// and the texts the player wrote for its treasures, which live in the player's string table under
// ids that mean nothing on another machine.
struct SharedList {
    Edition edition = Edition::CL;
    // The version of the program that wrote the file ("1.0.0").
    std::string programVersion;
    std::string listBytes;
    std::vector<SharedTexts> texts;
};

} // namespace model
