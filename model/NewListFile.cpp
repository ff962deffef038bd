// SPDX-License-Identifier: GPL-3.0-or-later
#include "model/NewListFile.h"

#include "model/CommitRun.h"
#include "model/ListAndTableUpdate.h"
#include "platform/FileCommit.h"

namespace model {

void writeNewListFile(const EditionProfile& profile, const std::filesystem::path& file, std::string bytes,
                      ExistingListFile existing)
{
    // Replacing goes through ListAndTableUpdate: the old list's strings are freed before commit,
    // so both changes land in the one step.
    if (existing == ExistingListFile::Replace) {
        ListAndTableUpdate update(profile, file, ListAndTableUpdate::NewDocument{std::move(bytes)});
        update.freeListStrings();
        update.commit();
        return;
    }
    // Otherwise the file is only created, which by the contract above leaves an existing file
    // alone.
    platform::FileCommit commit;
    commit.create(file, std::move(bytes));
    runCommit(commit, file);
}

} // namespace model
