// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "editing/InstallSequence.h"
#include "model/RandomSource.h"
#include "platform/gui/MessageBoxes.h"

#include <QObject>
#include <QString>

#include <filesystem>
#include <memory>

class QWidget;

namespace pages {
class EditorPage;
class ListSession;
class ListController;
} // namespace pages

namespace game {

// The two buttons below the editor's list: "Diese Liste im Spiel verwenden" copies the open list
// over the treasure list that the game plays with (model::GamePaths), after every treasure that was never saved has been saved with
// all map types of its edition; "Standardliste verwenden" gives the game its own list back.
class GameActivation : public QObject {
    Q_OBJECT
public:
    // Fewer treasures than this are not installed.

    GameActivation(pages::ListSession& session, pages::ListController& lists, pages::EditorPage& editor,
                   QWidget& mainWindow, QObject* parent = nullptr);
    ~GameActivation() override;

    static platform::MessageBoxRequest tooFewEntriesMessage();
    static platform::MessageBoxRequest installQuestion(const QString& listName);
    static platform::MessageBoxRequest copyDoneMessage(const QString& listName);
    // `reason` (the error's German text) follows the message when given.
    static platform::MessageBoxRequest copyFailedMessage(const QString& reason = {});
    static platform::MessageBoxRequest standardListQuestion();
    // What the dialog says that shows the progress of the saves before a list is installed, and
    // after how long it shows: a list of a few treasures is saved before it would.
    static QString progressLabel();
    static constexpr int ProgressDelayMs = 500;

    // UseTheNewNuggetsClick. True when the list was copied into the game.
    bool UseTheNewNuggetsClick();
    // UseStandardClick. True when the game's list is its standard one afterwards (also when
    // nothing had to be done); false when the answer was No or the file could not be changed.
    bool UseStandardClick();

private:
    bool saveNeverSavedTreasures();
    bool copyListIntoGame();
    editing::InstallSequence installSequence();
    void showError(const QString& text) const;

    pages::ListSession& session_;
    pages::ListController& lists_;
    pages::EditorPage& editor_;
    QWidget& mainWindow_;
    std::unique_ptr<model::RandomSource> random_;
};

} // namespace game
