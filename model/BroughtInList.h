// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "model/Edition.h"
#include "model/EditionProfile.h"
#include "model/EntryIdSource.h"
#include "model/ExistingListFile.h"

#include <filesystem>
#include <optional>
#include <string>

namespace model {

// A file the player brings into the program (dropped on the window, --import, a double click in
// the file manager): a shared list with its texts (SharedListImport) or a plain list file
// (ListImport), told apart by the file itself.
class BroughtInList {
public:
    // The edition to propose for the file: the one a shared list names, or the one the form of a
    // plain list tells (ListImport::EditionOfForm); nothing where neither tells.
    static std::optional<Edition> EditionOf(const std::filesystem::path& file);

    // Brings the file in as the list `activeListName` of the profile's edition. Throws ModelError
    // (German) with nothing written.
    static void Import(const std::filesystem::path& file, const EditionProfile& profile,
                       const std::string& activeListName, EntryIdSource& ids, ExistingListFile existing);
};

} // namespace model
