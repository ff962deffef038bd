#pragma once

#include "model/EditionProfile.h"
#include "model/EntryIdSource.h"
#include "model/InfoTextGenerator.h"
#include "model/KeptStringTable.h"
#include "model/ListComposition.h"

#include <filesystem>
#include <string>

namespace platform {
class MessageBoxes;
}

namespace pages {

// What the main window's pages and dialogs share about the open list: the folders, the chosen
// edition, the list's name, the treasure shown in the editor and the info-text memory. One object,
// owned by the main window and handed on by reference; nothing of it lives in globals.
class ListSession {
public:
    explicit ListSession(platform::MessageBoxes& boxes);

    ListSession(const ListSession&) = delete;
    ListSession& operator=(const ListSession&) = delete;

    // Fills the profile for an edition below the session's folders (the file dialog's choice).
    void selectEdition(model::Edition edition);
    bool hasEdition() const { return profile.edition.has_value(); }
    // ListFolder + ActiveListName + ".xml".
    std::filesystem::path activeListFile() const { return profile.ListFile(ActiveListName); }
    // The carried pictures: WorkFolder + "nuggets/pic/".
    std::filesystem::path pictureFolder() const;

    // The user's Documents folder + "My Games/Age of Empires 3/", and the game's installation.
    std::filesystem::path workFolder;
    std::filesystem::path gameFolder;
    // Empty until an edition is chosen.
    model::EditionProfile profile;
    // The open list's name, without ".xml".
    std::string ActiveListName;
    // The entry id of the treasure the editor shows; empty when the last load found none.
    std::string CurrentNugget;
    // The number of convertunit elements of the last ConvertUnit treasure loaded.
    int ConvertUnitCount = 0;
    // The six sentence keys and the last composed pair, kept for the whole run.
    model::InfoTextGenerator infoTexts;
    // One source for the whole run, so that no two copied treasures share an entry id.
    model::EntryIdSource entryIds;
    // The string table as the last save wrote it, so that the next save need not parse it again.
    model::KeptStringTable keptStringTable;
    // How copying treasures pauses between steps; empty means a real sleep. Tests pass a quick one.
    model::ListComposition::Pause pause;

    platform::MessageBoxes& boxes;
};

} // namespace pages
