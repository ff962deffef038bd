// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "model/RandomSource.h"
#include "editing/SaveRequest.h"

#include <QObject>
#include <QString>

#include <memory>

namespace pages {

class EditorPage;
class ListSession;
class ListController;

// "Speichern" on the editor page: the page's values go into the open list, the game's string
// table and tech tree (editing::NuggetSaver); then the pages show the treasure as it now stands, with the
// same row selected. A refused name or a file that cannot be read or written leaves the page
// edited with every change on screen, and the files as they were. A list that another program
// changed since the page showed its treasure is not written: the player decides
// (ChangedListChoice).
class EditorSaveHandler : public QObject {
    Q_OBJECT
public:
    EditorSaveHandler(ListSession& session, ListController& lists, EditorPage& editor,
                      QObject* parent = nullptr);
    ~EditorSaveHandler() override;

    // Saving asked for while the selected treasure could not be loaded.
    static QString otherTreasureShownMessage();
    // "Ungültige Zeichen im Schatznamen!" and a carriage return.
    static QString nameRefusedMessage();
    // What saving the selected row takes from the page and the session.
    static editing::SaveRequest requestFromPage(const ListSession& session, const EditorPage& editor);
    // Shows a refused name: the name that was checked in the name field, the message, the focus.
    static void showNameRefused(ListSession& session, EditorPage& editor, const editing::SaveOutcome& outcome);

    // SaveChangesClick. True when the treasure was saved.
    bool SaveChangesClick();

private:
    enum class Saved { Yes, No, ListChangedOnDisk };

    // Whether the list still holds the treasure as the page showed it when loaded.
    bool stillAsShown();
    Saved save(const editing::SaveRequest& request);

    ListSession& session_;
    ListController& lists_;
    EditorPage& editor_;
    std::unique_ptr<model::RandomSource> random_;
};

} // namespace pages
