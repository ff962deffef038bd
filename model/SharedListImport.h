// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "model/Edition.h"
#include "model/EditionProfile.h"
#include "model/EntryIdSource.h"
#include "model/ExistingListFile.h"

#include <cstddef>
#include <filesystem>
#include <optional>
#include <string>

namespace model {

// Bringing in a list a friend shared (SharedListFile): the list goes into the profile's list
// folder as a list brought in does (ListImport), and every treasure whose texts came with it gets
// a fresh pair of strings of the program's own holding exactly those texts, recorded as its own
// and marked saved, so that its texts are not composed anew. List, string table and record are
// written in one commit.
class SharedListImport {
public:
    // The edition the file names; nothing for a file that cannot be read as a shared list.
    static std::optional<Edition> EditionOf(const std::filesystem::path& file);

    // Brings the shared list in as `activeListName` (a list of that name is replaced only where
    // `existing` says so) and returns how many treasures got their texts. Throws ModelError
    // (German, naming the file), with nothing written, for a file that cannot be read, a damaged
    // one, a newer format, a list of another edition than the profile's, and texts for a treasure
    // the list lacks.
    static std::size_t ImportSharedList(const std::filesystem::path& file, const EditionProfile& profile,
                                        const std::string& activeListName, EntryIdSource& ids,
                                        ExistingListFile existing);
};

} // namespace model
