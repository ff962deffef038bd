// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "model/EditionProfile.h"
#include "platform/gui/MessageBoxes.h"

#include <QString>

#include <functional>
#include <string>

namespace pages {

class EditorPage;
class ListController;
class ListSession;

// A list that another program changed while the editor showed one of its treasures is never
// written over without the player's word. The player chooses: read it anew (the page's changes
// are dropped), or keep the program's version of the list, with the page's changes saved into
// it, as a new list beside the changed file, which stays as it is.
class ChangedListChoice {
public:
    ChangedListChoice(ListSession& session, ListController& lists, EditorPage& editor);

    // The question, with the list's name and the new list's.
    static platform::MessageBoxRequest question(const QString& listName, const QString& newName);
    // The first free name "<name> eigene Fassung", "<name> eigene Fassung 2", ... in the profile's
    // list folder.
    static std::string freeListName(const model::EditionProfile& profile, const std::string& name);

    // Asks, and does what the player chose; `save` saves the page into the active list. True when
    // the page's changes were saved (into the new list).
    bool resolve(int row, const std::function<bool()>& save);

private:
    bool keepUnderNewName(const std::string& newName, int row, const std::function<bool()>& save);
    // The list as the program last read or wrote it, before another program changed it.
    std::string programVersion() const;

    ListSession& session_;
    ListController& lists_;
    EditorPage& editor_;
};

} // namespace pages
