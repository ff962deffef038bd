// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "tools/standin/TextEncoding.h"

#include <string>
#include <string_view>
#include <vector>

namespace standin {

// What the stand-in writes for one edition of the game.
struct EditionTable {
    std::string code;       // "CL", "WC", "AD"
    std::string executable; // below the game folder
    std::string tableFile;  // below the game's data folder
    std::string protoFile;  // the unit data, below the game's data folder
    long ownStringThreshold; // ids above it belong to the editor, so the table ends exactly here
    TextEncoding encoding;

    static const std::vector<EditionTable>& all();
    // Throws std::invalid_argument for an unknown code.
    static const EditionTable& forCode(std::string_view code);
};

} // namespace standin
