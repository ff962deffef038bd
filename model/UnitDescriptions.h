// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "model/Edition.h"
#include "model/UnitsCatalogue.h"

#include <string>

namespace model {

class CarriedUnitDescriptions;
class ProtoUnits;
class StringTableTexts;

// A unit's description for the unit dialogs. The carried Units catalogues name string ids that
// mostly are not the game's (a real table holds unrelated texts there), so the description is
// looked up in this order:
//   1. the game's own unit data: the proto file's description id of the unit's proto name, and
//      that id's text in the edition's string table;
//   2. the carried German description of the proto name;
//   3. the catalogue's own id in the string table, only where it is known to be the game's
//      description of that unit (isGameDescriptionId).
class UnitDescriptions {
public:
    UnitDescriptions(const ProtoUnits& proto, const StringTableTexts& table,
                     const CarriedUnitDescriptions& carried);

    // Empty when no source holds a description. Throws ModelError for a string table that cannot
    // be read where one is needed.
    std::string of(Edition edition, const UnitEntry& unit) const;

    // Whether the unit's catalogue id is the game's own description id for it.
    static bool isGameDescriptionId(Edition edition, const UnitEntry& unit);

private:
    const ProtoUnits& proto_;
    const StringTableTexts& table_;
    const CarriedUnitDescriptions& carried_;
};

} // namespace model
