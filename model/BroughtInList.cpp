// SPDX-License-Identifier: GPL-3.0-or-later
#include "model/BroughtInList.h"

#include "model/ListImport.h"
#include "model/SharedListFile.h"
#include "model/SharedListImport.h"

namespace model {

std::optional<Edition> BroughtInList::EditionOf(const std::filesystem::path& file)
{
    // The shared-list test comes first; any file it rejects is judged by its form as a plain list.
    if (SharedListFile::isSharedListFile(file))
        return SharedListImport::EditionOf(file);
    return ListImport::EditionOfForm(file);
}

void BroughtInList::Import(const std::filesystem::path& file, const EditionProfile& profile,
                           const std::string& activeListName, EntryIdSource& ids, ExistingListFile existing)
{
    // The same test as in EditionOf picks the reader, so the edition proposed for a file and its
    // import read it as the same kind of file.
    if (SharedListFile::isSharedListFile(file))
        SharedListImport::ImportSharedList(file, profile, activeListName, ids, existing);
    else
        ListImport::ImportListFile(file, profile, activeListName, ids, existing);
}

} // namespace model
