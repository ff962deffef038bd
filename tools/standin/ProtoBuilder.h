// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "tools/standin/EditionCatalogue.h"
#include "tools/standin/GermanTexts.h"
#include "tools/standin/SeededRandom.h"
#include "tools/standin/StringTableBuilder.h"

#include <cstddef>
#include <string>
#include <vector>

namespace standin {

// One edition's stand-in unit data (proto.xml, protox.xml, protoy.xml) in the real file's form:
// document element Proto, one Unit per proto name with attributes written as the game writes
// them (id ='3' name ='Falconet'), and DisplayNameID and RolloverTextID children that point at
// strings of the edition's own table: the German name and the game's description of the unit
// (GermanTexts::gameUnitDescription), at ids that no catalogue names. Filler units, a few written
// with lower-case element names as some game files do, give the file its real size.
class ProtoBuilder {
public:
    // Units whose proto name is in `lacking` are left out.
    ProtoBuilder(const EditionCatalogue& catalogue, const GermanTexts& texts,
                 std::vector<std::string> lacking);

    // Adds the units' strings to the table and returns the whole file as UTF-8 with "\n" line
    // ends, with `fillerCount` filler units.
    std::string render(StringTableBuilder& table, std::size_t fillerCount, SeededRandom& random) const;

private:
    struct Entry {
        std::string name;
        long displayNameId;
        long rolloverId;
    };
    std::vector<Entry> catalogueEntries(StringTableBuilder& table) const;

    const EditionCatalogue& catalogue_;
    const GermanTexts& texts_;
    std::vector<std::string> lacking_;
};

} // namespace standin
