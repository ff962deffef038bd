#include "pages/ListSession.h"

namespace pages {

ListSession::ListSession(platform::MessageBoxes& messageBoxes) : boxes(messageBoxes) {}

void ListSession::selectEdition(model::Edition edition)
{
    profile = model::SelectEdition(edition, workFolder, gameFolder);
}

std::filesystem::path ListSession::pictureFolder() const
{
    return workFolder / "nuggets" / "pic";
}

} // namespace pages
