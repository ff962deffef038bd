// SPDX-License-Identifier: GPL-3.0-or-later
#include "pages/ListSession.h"

#include "model/WorkFolderPaths.h"

#include <utility>

namespace pages {

ListSession::ListSession(platform::MessageBoxes& boxes, const model::GameFolders& folders)
    : boxes_(boxes), folders_(folders)
{
}

void ListSession::selectEdition(model::Edition edition)
{
    // The whole profile is replaced; isProcessRunning is copied in afterwards from the session's
    // folders, because SelectEdition is given only the edition and the two paths.
    profile_ = model::SelectEdition(edition, workFolder(), gameFolder());
    profile_.isProcessRunning = folders_.isProcessRunning;
}

std::filesystem::path ListSession::pictureFolder() const
{
    return model::WorkFolderPaths(workFolder()).pictureFolder();
}

void ListSession::nuggetLoaded(std::string entryId, std::optional<int> convertUnitCount)
{
    // The entry id is always replaced.
    currentNugget_ = std::move(entryId);
    // A treasure that brings no count keeps the one from the last ConvertUnit treasure.
    if (convertUnitCount)
        convertUnitCount_ = *convertUnitCount;
}

} // namespace pages
