// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <array>
#include <optional>
#include <set>
#include <string_view>

namespace model {

// The three supported editions of the game; the codes name their folders and files. A new
// edition is one value here and one row of the facts table (Edition.cpp); the switch there and
// the switches over Edition elsewhere make the compiler list what else it needs.
enum class Edition { CL, WC, AD };

// Every edition, in the order the program offers them and the game's files list them.
inline constexpr std::array<Edition, 3> AllEditions{Edition::CL, Edition::WC, Edition::AD};

// The editions installed in one game folder.
using EditionSet = std::set<Edition>;

// Everything that tells the editions apart, in one place.
struct EditionFacts {
    Edition edition;
    // "CL": the folders below the work folder and the carried files are named after it.
    std::string_view code;
    // The edition's program in the game folder, and what the player calls the edition.
    std::string_view executable;
    std::string_view title;
    // The radio button of the file dialog and the caption of its original catalogue.
    std::string_view choiceCaption;
    std::string_view catalogueCaption;
    // Below the game's data folder: the string table, its one-time backup, the unit data.
    std::string_view stringTable;
    std::string_view stringTableBackup;
    std::string_view protoFile;
    // String ids above this number belong to the program; at or below it they are the game's own.
    long long ownStringThreshold;
    // The document element of a treasure list, and the element between it and the treasures
    // (empty where the treasures are the document element's children).
    std::string_view rootElement;
    std::string_view nuggetsParent;
    // The exact bytes of an empty treasure list (CR LF, no byte-order mark).
    std::string_view emptyList;
    // Below the game's data folder: the technology tree that technology treasures change, and its
    // one-time backup; both empty for an edition without technology treasures.
    std::string_view techTree;
    std::string_view techTreeBackup;
    // The status file's elements: the edition's program found, and its lists usable.
    std::string_view statusGameKey;
    std::string_view statusListKey;

    constexpr bool hasTechTree() const { return !techTree.empty(); }
};

const EditionFacts& FactsOf(Edition edition);

// "CL", "WC" or "AD".
std::string_view EditionCode(Edition edition);
// The edition of a code; nothing for any other text (case matters, as in the folder names).
std::optional<Edition> EditionFromCode(std::string_view code);

// String ids above this number belong to the program; at or below it they are the game's own.
long long OwnStringThreshold(Edition edition);

} // namespace model
