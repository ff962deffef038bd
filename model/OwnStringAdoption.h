// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "model/EditionProfile.h"
#include "model/OwnStringRecord.h"

#include <filesystem>
#include <vector>

namespace model {

// Versions of the program before the record (OwnStringRecord) took every string id above the
// edition's threshold for one of its own. A player who comes from such a version keeps the texts
// it made: once per string table, the pairs that the lists of the profile's list folder name are
// recorded for their treasures, but only where nothing speaks against it. A pair is taken when its
// treasure was saved (sec "true") and has an entry id no other treasure of its list has, its two
// ids follow each other above the threshold, the table holds both, and no other treasure of any
// list, nor any of `modLists` (a mod's treasure lists: the game's installed list where it is not one
// of the player's lists, the kept copy of it), names either id. Whatever is doubtful stays
// foreign: a string left over does no harm, a mod's string deleted does.
class OwnStringAdoption {
public:
    // Records what it takes and notes the table as looked at (OwnStringRecord::noteTable). Lists
    // that cannot be read are passed over; throws ModelError when the table cannot be read.
    static void adoptEarlierStrings(OwnStringRecord& record, const EditionProfile& profile,
                                    const std::vector<std::filesystem::path>& modLists);
};

} // namespace model
