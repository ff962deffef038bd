// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "bench/RealSizeGame.h"
#include "dialogs/SelectionDialogs.h"
#include "game/GameActivation.h"
#include "pages/CompositionPage.h"
#include "pages/EditorPage.h"
#include "pages/EditorSaveHandler.h"
#include "pages/ListController.h"
#include "pages/ListSession.h"
#include "platform/gui/ScriptedMessageBoxes.h"

#include <QTabWidget>
#include <QWidget>

#include <memory>
#include <string>
#include <vector>

// A real-size Asian Dynasties game (30,000 strings) with the windows as the program assembles
// them: both pages in their page control, the list view, saving, installing and the nine selection
// dialogs. Made once for a benchmark and removed at its end.
class ProgramDesk {
public:
    ProgramDesk();
    ~ProgramDesk();
    ProgramDesk(const ProgramDesk&) = delete;
    ProgramDesk& operator=(const ProgramDesk&) = delete;

    // A list of the whole original catalogue (15 treasures), never saved, opened in the editor;
    // the string table as the game shipped it.
    void freshList();
    // The same list with every treasure saved once.
    void savedList();
    // The string table as the game shipped it.
    void pristineStringTable();
    // A list of `count` treasures, the saved list's treasures over and over (each with an entry id
    // and a name of its own), written as `name`; the list opened stays the one it was.
    void writeLongList(const std::string& name, int count);
    // Opens a list of the list folder in the editor, its first treasure loaded.
    void openList(const std::string& name);

    RealSizeGame game;
    platform::ScriptedMessageBoxes boxes;
    model::GameFolders folders;
    pages::ListSession session;
    QWidget window;
    QTabWidget pageControl;
    pages::CompositionPage composition;
    pages::EditorPage editor;
    std::unique_ptr<pages::ListController> lists;
    std::unique_ptr<pages::EditorSaveHandler> saving;
    std::unique_ptr<game::GameActivation> activation;
    std::unique_ptr<dialogs::SelectionDialogs> selection;
    std::vector<std::unique_ptr<dialogs::SelectionDialog>> dialogs;

private:
    std::string pristineTable_;
};
