// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "model/TreasureType.h"

#include <optional>
#include <string>
#include <vector>

namespace editing {

// Everything the editor page shows of one treasure, as German display text (UTF-8) and numbers,
// so that loading and saving work on plain values and never on the controls.
struct EditorValues {
    // The treasure type whose controls the type panel shows; nothing leaves the panel as it is.
    std::optional<model::TreasureType> type;

    std::string name;
    double difficulty = 1;
    // The nugget unit: the picture name shown under the picture.
    std::string pictureName;
    bool pictureChangeable = true;

    // German names. A value that the catalogues or name tables do not know (a mod's unit, a map of
    // a hand-edited list) stands here as the file wrote it, marked (UnknownValue), and saving
    // writes it back unchanged.
    std::vector<std::string> mapTypes;
    std::vector<std::string> guardians;
    // The animated guardians that belong to the treasure model; the page marks them " (fix)".
    std::vector<std::string> fixedAnimatedGuardians;
    std::vector<std::string> animatedGuardians;

    std::vector<std::string> resources;
    double resourceAmount = 10;
    std::vector<std::string> convertUnits;
    bool convertUnitChangeable = true;
    std::vector<std::string> spawnUnits;
    double spawnAmount = 1;
    std::vector<std::string> targetGroups;
    double targetAmount = 5;
    std::vector<std::string> techs;
    double techAmount = 1;
    // Whether the technology carries a percentage; false for every treasure that gives none.
    bool techHasPercentage = false;

    // The amounts as the file holds them, in their spin edits' precision but not clamped to their
    // ranges (nothing for an amount the treasure does not hold). While a spin edit still shows what
    // loading made of its amount, the texts name the file's number, as saving keeps it.
    struct FileAmounts {
        std::optional<double> resource;
        std::optional<double> spawn;
        std::optional<double> target;
        std::optional<double> tech;

        bool operator==(const FileAmounts&) const = default;
    };
    FileAmounts fileAmounts;

    std::string rolloverText;
    std::string applyText;

    // One German sentence per number of the file that lies outside its spin edit's range: the
    // spin edit shows the range's end, and saving keeps the file's number unless it is changed.
    std::vector<std::string> rangeNotes;

    // Why the treasure shown cannot be edited (a German note for the page); empty when it can. Such
    // a treasure (no type, a type the program does not know, or one that could not be read) is
    // shown as far as it can be, and nothing of the page is saved into it.
    std::string notEditableNote;
    bool editable() const { return notEditableNote.empty(); }

    bool operator==(const EditorValues&) const = default;
};

} // namespace editing
