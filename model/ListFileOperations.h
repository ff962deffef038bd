// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "model/EditionProfile.h"
#include "model/EntryIdSource.h"
#include "model/ExistingListFile.h"
#include "model/ListFileAction.h"
#include "model/ListFileOutcome.h"

#include <filesystem>
#include <string>

namespace model {

// What the file operations dialog does to the lists of the chosen edition, without a window:
// every operation checks the name first and tells how it ended; none throws.
class ListFileOperations {
public:
    // `ids` gives the entry ids of a list brought in (one source for the whole run).
    ListFileOperations(const EditionProfile& profile, EntryIdSource& ids);

    // The checks an action starts with, in this order: a name is given, it holds only what a list
    // name may hold, and (open, delete) a list of that name exists, or (new, import) none does.
    // The dialog asks before deleting a list or replacing one only after these.
    ListFileOutcome check(ListFileAction action, const std::string& listName) const;

    // Whether the list can be shown: the checks alone, since showing it is the pages' work.
    ListFileOutcome open(const std::string& listName) const;
    // Writes the edition's empty list under the name.
    ListFileOutcome create(const std::string& listName, ExistingListFile existing) const;
    // Copies `file` into the list folder under the name, as a list of the program's own.
    ListFileOutcome import(const std::filesystem::path& file, const std::string& listName,
                           ExistingListFile existing) const;
    // Deletes the list together with the strings recorded as its own.
    ListFileOutcome remove(const std::string& listName) const;

private:
    // Runs the write after the checks; an existing list counts against it only where it is to be kept.
    template <class Write>
    ListFileOutcome writeNew(ListFileAction action, const std::string& listName, ExistingListFile existing,
                             Write&& write) const;

    const EditionProfile& profile_;
    EntryIdSource& ids_;
};

} // namespace model
