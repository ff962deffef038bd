// SPDX-License-Identifier: GPL-3.0-or-later
#include "game/GameActivation.h"

#include "editing/ListRules.h"

#include "editing/InstallSequence.h"
#include "model/GamePaths.h"
#include "model/RandomSourceFromClock.h"
#include "model/WorkFolderPaths.h"
#include "pages/EditorPage.h"
#include "pages/EditorSaveHandler.h"
#include "pages/ListController.h"
#include "pages/ListSession.h"
#include "pages/NuggetGrid.h"

#include <QCoreApplication>
#include <QGuiApplication>
#include <QProgressDialog>
#include <QWidget>

#include <cerrno>
#include <exception>

namespace game {

namespace {

// Title of the too-few-entries and copy-done boxes.
const QString Hint = QStringLiteral("Hinweis");

// While the treasures are saved the window keeps painting and takes no input; the hourglass
// shows that the program works, and where the saves take longer than half a second a dialog
// counts them.
class InstallProgress {
public:
    explicit InstallProgress(QWidget& window)
        : dialog_(GameActivation::progressLabel(), QString(), 0, 0, &window)
    {
        dialog_.setObjectName(QStringLiteral("InstallProgress"));
        dialog_.setWindowTitle(QStringLiteral("Liste im Spiel verwenden"));
        dialog_.setWindowModality(Qt::ApplicationModal);
        // Without a cancel button the saves cannot be broken off midway. With auto close and auto
        // reset off, reaching the total neither hides nor resets the dialog; it lasts until this
        // object is destroyed.
        dialog_.setCancelButton(nullptr);
        dialog_.setAutoClose(false);
        dialog_.setAutoReset(false);
        dialog_.setMinimumDuration(GameActivation::ProgressDelayMs);
        dialog_.setValue(0);
        // Set here and restored in the destructor, so the cursor comes back on every way out of
        // the scope, an exception included.
        QGuiApplication::setOverrideCursor(Qt::WaitCursor);
    }
    ~InstallProgress() { QGuiApplication::restoreOverrideCursor(); }
    InstallProgress(const InstallProgress&) = delete;
    InstallProgress& operator=(const InstallProgress&) = delete;

    void show(int done, int total)
    {
        dialog_.setMaximum(total);
        dialog_.setValue(done);
        // Repaints the window and the dialog but drops clicks and keys, so the player cannot
        // change the list while treasures are being saved.
        QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
    }

private:
    QProgressDialog dialog_;
};

QString quotedListName(const QString& listName)
{
    // Only the opening of a message: the name sits between > and < with \r breaks, and each caller
    // appends the rest of its sentence.
    return QStringLiteral("Die Nuggetdatei\r\r    >") + listName + QStringLiteral("<\r\r");
}

} // namespace

GameActivation::GameActivation(pages::ListSession& session, pages::ListController& lists,
                               pages::EditorPage& editor, QWidget& mainWindow, QObject* parent)
    : QObject(parent), session_(session), lists_(lists), editor_(editor), mainWindow_(mainWindow),
      random_(std::make_unique<model::RandomSourceFromClock>())
{
    setObjectName(QStringLiteral("GameActivation"));
    // The editor page's two buttons reach the game only through these slots.
    connect(&editor_, &pages::EditorPage::installRequested, this, &GameActivation::UseTheNewNuggetsClick);
    connect(&editor_, &pages::EditorPage::standardListRequested, this, &GameActivation::UseStandardClick);
}

GameActivation::~GameActivation() = default;

platform::MessageBoxRequest GameActivation::tooFewEntriesMessage()
{
    return {QStringLiteral("Sie benötigen mindestens %1 Listeneinträge!").arg(editing::MinimumListSize), Hint,
            platform::Icon::Error, platform::Buttons::Ok, platform::Button::Ok};
}

platform::MessageBoxRequest GameActivation::installQuestion(const QString& listName)
{
    return platform::MessageBoxRequest::question(quotedListName(listName) +
                                                 QStringLiteral(" im Spiel verwenden?"));
}

platform::MessageBoxRequest GameActivation::copyDoneMessage(const QString& listName)
{
    return {quotedListName(listName) +
                QStringLiteral("wurde zur Verwendung im Spiel als\r\r    >nuggets.xml<\r\r kopiert!"),
            Hint, platform::Icon::Information, platform::Buttons::Ok, platform::Button::Ok};
}

platform::MessageBoxRequest GameActivation::copyFailedMessage(const QString& reason)
{
    QString text = QStringLiteral("Es ist ein interner Kopierfehler aufgetreten!");
    if (!reason.isEmpty())
        text += QStringLiteral("\r\n\r\n") + reason;
    return {text, QStringLiteral("Warnung"), platform::Icon::Error, platform::Buttons::Ok, platform::Button::Ok};
}

QString GameActivation::progressLabel()
{
    return QStringLiteral("Die Schätze der Liste werden gespeichert …");
}

platform::MessageBoxRequest GameActivation::standardListQuestion()
{
    return platform::MessageBoxRequest::question(QStringLiteral("Die Standarddatei im Spiel verwenden?"));
}

bool GameActivation::UseTheNewNuggetsClick()
{
    // The count comes from the grid as it stands now, before any treasure is saved.
    if (!editing::IsPlayableListSize(editor_.grid()->nuggetCount())) {
        session_.boxes().show(&mainWindow_, tooFewEntriesMessage());
        return false;
    }
    // Never-saved treasures are saved before the question is asked, so that step has already run
    // whatever the player then answers.
    if (!saveNeverSavedTreasures())
        return false;
    const QString listName = QString::fromStdString(session_.activeListName());
    if (session_.boxes().show(&mainWindow_, installQuestion(listName)) != platform::Button::Yes)
        return false;
    return copyListIntoGame();
}

// The treasures are saved by the install sequence; the window shows the hourglass meanwhile and
// the pages show the list as it then stands.
bool GameActivation::saveNeverSavedTreasures()
{
    editing::InstallSequence::Result result;
    QString failure;
    // Loading the treasures moves the count on, also when a later step fails.
    int convertUnitCount = session_.convertUnitCount();
    {
        // The inner block ends the progress dialog and the hourglass before any message box below
        // opens.
        InstallProgress progress(mainWindow_);
        try {
            editing::InstallSequence::Hooks hooks;
            hooks.nameRefused = [this](const editing::SaveOutcome& outcome) {
                pages::EditorSaveHandler::showNameRefused(session_, editor_, outcome);
            };
            hooks.betweenTreasures = [&progress](int done, int total) { progress.show(done, total); };
            result = installSequence().SaveNeverSavedTreasures(session_.activeListFile(), editor_.values(),
                                                               convertUnitCount, hooks);
        } catch (const std::exception& error) {
            // The text is only kept here; it is shown once the progress dialog is gone.
            failure = QString::fromUtf8(error.what());
        }
    }
    // Written back even after a failure, because the sequence moves the count forward through its
    // reference as treasures load.
    session_.setConvertUnitCount(convertUnitCount);
    if (result.unreadableRow)
        session_.boxes().show(&mainWindow_, pages::ListController::unreadableTreasureMessage());
    if (!failure.isEmpty())
        showError(failure);
    // Reloading after any save, or after a break-off, makes the pages show the list as it now
    // stands.
    if (result.anySaved || !result.complete)
        lists_.reloadAfterSave(0);
    // An incomplete save stops the install before the question.
    return result.complete;
}

bool GameActivation::copyListIntoGame()
{
    try {
        // Reached only after every earlier check passed and the player answered Yes.
        installSequence().CopyListIntoGame(session_.activeListFile());
    } catch (const std::exception& error) {
        // The reason follows the message: a link or a read-only file is the player's to fix.
        session_.boxes().show(&mainWindow_, copyFailedMessage(QString::fromUtf8(error.what())));
        return false;
    }
    session_.boxes().show(&mainWindow_, copyDoneMessage(QString::fromStdString(session_.activeListName())));
    return true;
}

editing::InstallSequence GameActivation::installSequence()
{
    // Built anew on each call from the session's current profile, loader, texts and kept string
    // table; the random source is owned by this object and shared across calls.
    return editing::InstallSequence(session_.profile(), lists_.loader(), session_.infoTexts(), *random_,
                                    &session_.keptStringTable());
}

// Where the first start found a list of a mod in the game folder, it kept a copy: that is the
// game's standard list then. Otherwise the game's own built-in list is used when the file is gone.
bool GameActivation::UseStandardClick()
{
    // Only an explicit No stops; any other answer goes on.
    if (session_.boxes().show(&mainWindow_, standardListQuestion()) == platform::Button::No)
        return false;
    try {
        const model::GamePaths game(session_.gameFolder());
        // Paths are rebuilt from the session's current game and work folders on each click.
        editing::InstallSequence::UseStandardList(game.installedList(), game.keptModList(),
                                                  model::WorkFolderPaths(session_.workFolder()).commitJournal(),
                                                  session_.profile().isProcessRunning);
    } catch (const std::exception& failure) {
        showError(QString::fromUtf8(failure.what()));
        return false;
    }
    return true;
}

void GameActivation::showError(const QString& text) const
{
    // Any exception text from either action ends up in one error box.
    session_.boxes().show(&mainWindow_, platform::MessageBoxRequest::error(text));
}

} // namespace game
