#pragma once

#include "model/NuggetListDocument.h"
#include "model/TreasureType.h"

#include <string>

namespace editing {

// One treasure as the page grids show it. Text is UTF-8, as the model layer holds it.
struct GridRow {
    std::string name;
    std::string nuggetUnit;  // hidden column 1
    std::string type;
    std::string key;         // hidden column 3: mainid in the catalogue, the entry id in a list
    std::string sec;         // kept with the row, never shown: "true" once the treasure was saved

    static GridRow of(const model::NuggetRow& row) { return {row.name, row.nuggetUnit, row.type, row.key, row.sec}; }

    // Whether the editor can edit the treasure: its type is one of the six. Any other treasure (no
    // type, a mod's type) is shown marked and kept as the file has it.
    bool editable() const { return model::ParseTreasureType(type).has_value(); }
};

} // namespace editing
