// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "model/EditionProfile.h"
#include "model/EntryIdSource.h"

#include <chrono>
#include <functional>
#include <string>
#include <string_view>

namespace model {

// One nugget (the selected row) or all of them.
enum class TransferMode { One, All };

// Moves nuggets between the edition's original catalogue and the open list file, straight on
// disk: the composition page calls these and then refills its grids from the file.
class ListComposition {
public:
    using Pause = std::function<void(std::chrono::milliseconds)>;

    // `ids` makes the entry ids (one source for the whole run keeps them distinct); `pause` blocks
    // for the given time (a real sleep unless a test passes another).
    ListComposition(EditionProfile profile, std::string activeListName, EntryIdSource& ids, Pause pause = {});

    // Copies the catalogue nugget with the given mainid (mode One) or every catalogue nugget
    // (mode All, renamed "Schatz " + its place in the list) to the end of the list, each with a
    // fresh entry id and org "false". Pauses 50 ms first and 10 ms after each nugget of mode All.
    // True when the list was written; false when there was nothing to copy. Throws ModelError.
    bool AddNuggetsToList(TransferMode mode, std::string_view selectedMainId = {});

    // Removes the nugget with the given entry id (mode One) or every nugget (mode All: the file
    // becomes the edition's empty list) together with the strings recorded as its own in the
    // string table, except those that the list installed in the game names. True when something was removed; false
    // for an empty key or an empty list (nothing is written then). Throws ModelError; then
    // neither the list nor the table has changed.
    bool RemoveNuggetsFromList(TransferMode mode, std::string_view selectedEntryId = {});

    // Deletes a list file of the profile's edition together with the strings recorded as its own
    // (again keeping those the installed list names). Throws ModelError; then the list and the table stay.
    static void DeleteListFile(const EditionProfile& profile, const std::string& listName);

private:
    EditionProfile profile_;
    std::string activeListName_;
    EntryIdSource& ids_;
    Pause pause_;
};

} // namespace model
