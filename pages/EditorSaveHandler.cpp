// SPDX-License-Identifier: GPL-3.0-or-later
#include "pages/EditorSaveHandler.h"

#include "editing/InfoTexts.h"
#include "editing/NuggetLoader.h"
#include "editing/NuggetSaver.h"
#include "model/ListChangedOnDisk.h"
#include "model/RandomSourceFromClock.h"
#include "pages/ChangedListChoice.h"
#include "pages/EditorPage.h"
#include "pages/ListController.h"
#include "pages/ListSession.h"
#include "pages/NuggetGrid.h"
#include "platform/gui/MessageBoxes.h"

#include <exception>

namespace pages {

EditorSaveHandler::EditorSaveHandler(ListSession& session, ListController& lists, EditorPage& editor,
                                     QObject* parent)
    : QObject(parent), session_(session), lists_(lists), editor_(editor),
      random_(std::make_unique<model::RandomSourceFromClock>())
{
    setObjectName(QStringLiteral("SaveChangesHandler"));
    connect(&editor_, &EditorPage::saveRequested, this, &EditorSaveHandler::SaveChangesClick);
}

EditorSaveHandler::~EditorSaveHandler() = default;

QString EditorSaveHandler::nameRefusedMessage()
{
    return QStringLiteral("Ungültige Zeichen im Schatznamen!\r");
}

editing::SaveRequest EditorSaveHandler::requestFromPage(const ListSession& session, const EditorPage& editor)
{
    const model::NuggetRow row = editor.grid()->selectedRowData();
    return {row.key, row.type, editor.values(), editing::SentenceKeyFor(session.infoTexts(), row.type)};
}

void EditorSaveHandler::showNameRefused(ListSession& session, EditorPage& editor, const editing::SaveOutcome& outcome)
{
    editor.setNuggetName(QString::fromStdString(outcome.name));
    session.boxes().show(editor.window(), platform::MessageBoxRequest::error(nameRefusedMessage()));
    editor.focusNuggetName();
}

QString EditorSaveHandler::otherTreasureShownMessage()
{
    return QStringLiteral(
        "Der ausgewählte Schatz ließ sich nicht laden. Es wird nichts gespeichert; der Schatz "
        "bleibt in der Liste, wie er ist.");
}

// After a treasure failed to load, the page shows none (and locks its controls): whatever stands
// in them is no value of the selected treasure and is not written into it.
bool EditorSaveHandler::SaveChangesClick()
{
    const int row = editor_.grid()->selectedRow();
    const editing::SaveRequest request = requestFromPage(session_, editor_);
    if (request.entryId.empty() || request.entryId != session_.currentNugget()) {
        session_.boxes().show(editor_.window(),
                              platform::MessageBoxRequest::error(otherTreasureShownMessage()));
        return false;
    }
    // A treasure the editor cannot edit stays as the file has it; the page locks its controls.
    if (!request.values.editable()) {
        session_.boxes().show(editor_.window(), platform::MessageBoxRequest::error(
                                                    QString::fromStdString(request.values.notEditableNote)));
        return false;
    }
    ChangedListChoice changedList(session_, lists_, editor_);
    const auto saveHere = [this, &request] { return save(request) == Saved::Yes; };
    if (!stillAsShown())
        return changedList.resolve(row, saveHere);
    switch (save(request)) {
    case Saved::Yes:
        break;
    case Saved::No:
        return false;
    case Saved::ListChangedOnDisk:
        return changedList.resolve(row, saveHere);
    }
    lists_.reloadAfterSavingRow(row);
    return true;
}

// A list that cannot be read says so and saves nothing.
bool EditorSaveHandler::stillAsShown()
{
    try {
        return lists_.shownNuggetStillInFile();
    } catch (const std::exception&) {
        // The save reads the list as well and says what is wrong with it.
        return true;
    }
}

// The page stays edited unless every file was written.
EditorSaveHandler::Saved EditorSaveHandler::save(const editing::SaveRequest& request)
{
    try {
        editing::NuggetSaver saver(session_.profile(), session_.activeListFile(), *random_,
                                   &session_.keptStringTable(), &session_.keptList());
        saver.useTechTreeView(lists_.loader().techTreeView());
        const editing::SaveOutcome outcome = saver.SaveEditedNugget(request);
        if (!outcome.saved) {
            showNameRefused(session_, editor_, outcome);
            return Saved::No;
        }
        saver.commit();
        return Saved::Yes;
    } catch (const model::ListChangedOnDisk&) {
        return Saved::ListChangedOnDisk;
    } catch (const std::exception& failure) {
        session_.boxes().show(editor_.window(),
                              platform::MessageBoxRequest::error(QString::fromUtf8(failure.what())));
    }
    return Saved::No;
}

} // namespace pages
