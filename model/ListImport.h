// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "model/Edition.h"
#include "model/EditionProfile.h"
#include "model/EntryIdSource.h"
#include "model/ExistingListFile.h"
#include "model/NuggetListDocument.h"

#include <pugixml.hpp>

#include <filesystem>
#include <functional>
#include <optional>
#include <string>

namespace model {

// Bringing a list file into the program: the game's standard list, a mod's nuggets.xml, a list a
// friend sent. Such lists carry no entry ids (the game needs none) and name strings of another
// string table. Ids are given where they lack; nothing else of the file changes, its layout
// included.
class ListImport {
public:
    // The edition whose list form the file has, where the form tells: the root "nuggetmanager" is
    // The Asian Dynasties'. Nothing for the root "nuggets" (Classic and The War Chiefs share it)
    // and for a file that cannot be read.
    static std::optional<Edition> EditionOfForm(const std::filesystem::path& file);

    // Copies the file into the profile's list folder as `activeListName` + ".xml" (whole or not at
    // all; a file of that name is replaced only where `existing` says so), as a list of the program's own:
    // every treasure gets an entry id where it has none, and a treasure that says it was saved is marked
    // never saved, because its string ids belong to another table. Throws ModelError (German, naming the
    // file) for a file that cannot be read, is no XML, or has the root of another edition's lists.
    static void ImportListFile(const std::filesystem::path& file, const EditionProfile& profile,
                               const std::string& activeListName, EntryIdSource& ids,
                               ExistingListFile existing);

    // Makes a list brought in one of the program's own: every treasure gets an entry id where it
    // has none or shares one, and is marked never saved, because its string ids belong to another
    // table; but a treasure for which `bringsItsTexts` holds is marked saved, its texts coming
    // with it (a shared list), with the sentence key it has.
    static void MakeOwnList(NuggetListDocument& list, EntryIdSource& ids,
                            const std::function<bool(pugi::xml_node)>& bringsItsTexts = {});

    // A list of the list folder whose treasures lack entry ids (one put there by hand) gets them,
    // written back whole; an id that two treasures share is made unique. False, and nothing
    // written, when every treasure had an id of its own. Throws ModelError.
    static bool CompleteEntryIds(const std::filesystem::path& listFile, Edition edition, EntryIdSource& ids);
};

} // namespace model
