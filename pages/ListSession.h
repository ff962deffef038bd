// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "editing/EditorValues.h"
#include "model/EditionProfile.h"
#include "model/EntryIdSource.h"
#include "model/GameFolders.h"
#include "model/InfoTextGenerator.h"
#include "model/KeptListDocument.h"
#include "model/KeptStringTable.h"
#include "model/ListComposition.h"

#include <filesystem>
#include <optional>
#include <string>

namespace platform {
class MessageBoxes;
}

namespace pages {

// What the main window's pages and dialogs share about the open list: the chosen edition, the
// list's name, the treasure shown in the editor and the info-text memory. One object, owned by the
// main window and handed on by reference; nothing of it lives in globals. The folders are not its
// own: it reads them from the start-up sequence's result, so that there is one place for each.
class ListSession {
public:
    ListSession(platform::MessageBoxes& boxes, const model::GameFolders& folders);

    ListSession(const ListSession&) = delete;
    ListSession& operator=(const ListSession&) = delete;

    // The user's Documents folder + "My Games/Age of Empires 3/", and the game's installation.
    const std::filesystem::path& workFolder() const { return folders_.workFolder; }
    const std::filesystem::path& gameFolder() const { return folders_.gameFolder; }
    // The carried pictures (model::WorkFolderPaths).
    std::filesystem::path pictureFolder() const;

    // SelectEdition: fills the profile for an edition below the session's folders (the file
    // dialog's choice). Empty until an edition is chosen.
    void selectEdition(model::Edition edition);
    bool hasEdition() const { return profile_.edition.has_value(); }
    const model::EditionProfile& profile() const { return profile_; }

    // ActiveListName: the open list's name, without ".xml" (but in the file dialog's delete mode,
    // which keeps the name of the deleted file).
    const std::string& activeListName() const { return activeListName_; }
    void setActiveListName(std::string name) { activeListName_ = std::move(name); }
    // ListFolder + ActiveListName + ".xml".
    std::filesystem::path activeListFile() const { return profile_.ListFile(activeListName_); }

    // CurrentNugget: the entry id of the treasure the editor shows; empty when the last load found
    // none. ConvertUnitCount: the number of convertunit elements of the last ConvertUnit treasure
    // loaded; a treasure of another type leaves it as it was.
    const std::string& currentNugget() const { return currentNugget_; }
    int convertUnitCount() const { return convertUnitCount_; }
    void nuggetLoaded(std::string entryId, std::optional<int> convertUnitCount);
    void noNuggetLoaded()
    {
        currentNugget_.clear();
        shownValues_.reset();
    }
    // The values the editor read from the list for the current treasure: what its file held
    // then, to tell whether another program changed the treasure since.
    const std::optional<editing::EditorValues>& shownValues() const { return shownValues_; }
    void setShownValues(editing::EditorValues values) { shownValues_ = std::move(values); }
    void setConvertUnitCount(int count) { convertUnitCount_ = count; }

    // The six sentence keys and the last composed pair, kept for the whole run.
    model::InfoTextGenerator& infoTexts() { return infoTexts_; }
    const model::InfoTextGenerator& infoTexts() const { return infoTexts_; }
    // One source for the whole run, so that no two copied treasures share an entry id.
    model::EntryIdSource& entryIds() { return entryIds_; }
    // The string table as the last save wrote it, so that the next save need not parse it again.
    model::KeptStringTable& keptStringTable() { return keptStringTable_; }
    // The open list as last read or written, so that a row click or a save need not parse it again.
    model::KeptListDocument& keptList() { return keptList_; }
    // How copying treasures pauses between steps; empty means a real sleep. Tests pass a quick one.
    const model::ListComposition::Pause& pause() const { return pause_; }
    void setPause(model::ListComposition::Pause pause) { pause_ = std::move(pause); }

    platform::MessageBoxes& boxes() const { return boxes_; }

private:
    platform::MessageBoxes& boxes_;
    const model::GameFolders& folders_;
    model::EditionProfile profile_;
    std::string activeListName_;
    std::string currentNugget_;
    int convertUnitCount_ = 0;
    std::optional<editing::EditorValues> shownValues_;
    model::InfoTextGenerator infoTexts_;
    model::EntryIdSource entryIds_;
    model::KeptStringTable keptStringTable_;
    model::KeptListDocument keptList_;
    model::ListComposition::Pause pause_;
};

} // namespace pages
