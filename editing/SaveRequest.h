// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "editing/EditorValues.h"
#include "model/TreasureType.h"

#include <optional>

#include <string>

namespace editing {

// What saving a treasure takes from the editor: the selected row's key and type, the page's
// values and the sentence key of the type.
struct SaveRequest {
    // Column 3 of the selected row: the treasure's entry id.
    std::string entryId;
    // The type of the selected row, which the handlers go by.
    std::optional<model::TreasureType> gridType;
    EditorValues values;
    // The info-text generator's current key for that type (written into str).
    std::string sentenceKey;
};

// What became of one save.
struct SaveOutcome {
    // False when the name was refused: nothing was changed.
    bool saved = false;
    // The name that was saved or refused: the page's name, or the stored one when the page's was
    // blank. The page shows it either way.
    std::string name;
};

} // namespace editing
