#include "game/GameActivation.h"

#include "model/RandomSourceFromClock.h"
#include "editing/EditionMapNames.h"
#include "pages/EditorPage.h"
#include "pages/EditorSaveHandler.h"
#include "pages/ListSession.h"
#include "pages/ListView.h"
#include "pages/NuggetGrid.h"
#include "editing/NuggetSaver.h"
#include "platform/Files.h"

#include <QCoreApplication>
#include <QGuiApplication>
#include <QStringList>
#include <QWidget>

#include <exception>
#include <optional>

namespace game {

namespace {

const QString Hint = QStringLiteral("Hinweis");

// The main window neither redraws nor takes input while the treasures are saved; the hourglass
// shows that the program works.
class BusyWindow {
public:
    explicit BusyWindow(QWidget& window) : window_(window)
    {
        window_.setUpdatesEnabled(false);
        QGuiApplication::setOverrideCursor(Qt::WaitCursor);
    }
    ~BusyWindow()
    {
        QGuiApplication::restoreOverrideCursor();
        window_.setUpdatesEnabled(true);
    }
    BusyWindow(const BusyWindow&) = delete;
    BusyWindow& operator=(const BusyWindow&) = delete;

private:
    QWidget& window_;
};

QString quotedListName(const QString& listName)
{
    return QStringLiteral("Die Nuggetdatei\r\r    >") + listName + QStringLiteral("<\r\r");
}

QStringList editionMaps(model::Edition edition)
{
    QStringList names;
    for (const std::string& name : editing::EditionMapNames(edition))
        names << QString::fromStdString(name);
    return names;
}

} // namespace

GameActivation::GameActivation(pages::ListSession& session, pages::ListView& view, pages::EditorPage& editor,
                               QWidget& mainWindow, QObject* parent)
    : QObject(parent), session_(session), view_(view), editor_(editor), mainWindow_(mainWindow),
      actions_(model::FileActions::system()), random_(std::make_unique<model::RandomSourceFromClock>())
{
    setObjectName(QStringLiteral("GameActivation"));
    connect(&editor_, &pages::EditorPage::installRequested, this, &GameActivation::UseTheNewNuggetsClick);
    connect(&editor_, &pages::EditorPage::standardListRequested, this, &GameActivation::UseStandardClick);
}

GameActivation::~GameActivation() = default;

platform::MessageBoxRequest GameActivation::tooFewEntriesMessage()
{
    return {QStringLiteral("Sie benötigen mindestens 10 Listeneinträge!"), Hint, platform::Icon::Error,
            platform::Buttons::Ok, platform::Button::Ok};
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
            Hint, platform::Icon::Warning, platform::Buttons::Ok, platform::Button::Ok};
}

platform::MessageBoxRequest GameActivation::copyFailedMessage()
{
    return {QStringLiteral("Es ist ein interner Kopierfehler aufgetreten!"), QStringLiteral("Warnung"),
            platform::Icon::Error, platform::Buttons::Ok, platform::Button::Ok};
}

platform::MessageBoxRequest GameActivation::standardListQuestion()
{
    return platform::MessageBoxRequest::question(QStringLiteral("Die Standarddatei im Spiel verwenden?"));
}

bool GameActivation::UseTheNewNuggetsClick()
{
    if (editor_.grid()->rowCount() < MinimumListSize) {
        session_.boxes.show(&mainWindow_, tooFewEntriesMessage());
        return false;
    }
    if (!saveNeverSavedTreasures())
        return false;
    const QString listName = QString::fromStdString(session_.ActiveListName);
    if (session_.boxes.show(&mainWindow_, installQuestion(listName)) != platform::Button::Yes)
        return false;
    return copyListIntoGame();
}

// Every treasure that was never saved is loaded into the editor, given all map types of the
// edition and saved, as if the player had done it. The saves go to the files together at the end:
// the string table is read and written once for the whole list. Should anything fail, nothing is
// written and nothing is installed.
bool GameActivation::saveNeverSavedTreasures()
{
    bool complete = false;
    bool anySaved = false;
    QString failure;
    {
        BusyWindow busy(mainWindow_);
        try {
            std::optional<editing::NuggetSaver> saver;
            const QStringList maps = editionMaps(*session_.profile.edition);
            const int rows = editor_.grid()->rowCount();
            complete = true;
            for (int index = 0; index < rows && complete; ++index) {
                if (editor_.grid()->row(index).sec != "false")
                    continue;
                if (!saver)
                    saver.emplace(session_.profile, session_.activeListFile(), *random_, actions_);
                view_.selectEditRow(index);
                complete = view_.loadCurrentNugget();
                if (!complete)
                    break;
                editor_.enterAllMaps(maps);
                const editing::SaveOutcome outcome =
                    saver->SaveEditedNugget(pages::EditorSaveHandler::requestFromPage(session_, editor_));
                if (!outcome.saved)
                    pages::EditorSaveHandler::showNameRefused(session_, editor_, outcome);
                editor_.setEditedFlag(false);
                anySaved = true;
                QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
            }
            if (complete && saver)
                saver->commit();
        } catch (const std::exception& error) {
            complete = false;
            failure = QString::fromUtf8(error.what());
        }
    }
    if (!failure.isEmpty())
        showError(failure);
    if (anySaved || !complete)
        view_.reloadAfterSave(0);
    return complete;
}

bool GameActivation::copyListIntoGame()
{
    try {
        actions_.write(session_.profile.InstalledListPath, platform::readFile(session_.activeListFile()));
    } catch (const std::exception&) {
        session_.boxes.show(&mainWindow_, copyFailedMessage());
        return false;
    }
    session_.boxes.show(&mainWindow_, copyDoneMessage(QString::fromStdString(session_.ActiveListName)));
    return true;
}

// Where the first start found a list of a mod in the game folder, it kept a copy: that is the
// game's standard list then. Otherwise the game's own built-in list is used when the file is gone.
bool GameActivation::UseStandardClick()
{
    if (session_.boxes.show(&mainWindow_, standardListQuestion()) == platform::Button::No)
        return false;
    const std::filesystem::path installed = gameFile("data/nuggets.xml");
    const std::filesystem::path backup = gameFile("data/StandardNuggets.xml");
    try {
        if (std::filesystem::is_regular_file(backup)) {
            actions_.write(installed, platform::readFile(backup));
        } else if (std::filesystem::exists(installed) && !actions_.remove(installed)) {
            throw std::runtime_error("Die Datei »" + installed.string() + "« konnte nicht gelöscht werden.");
        }
    } catch (const std::exception& failure) {
        showError(QString::fromUtf8(failure.what()));
        return false;
    }
    return true;
}

std::filesystem::path GameActivation::gameFile(const char* relative) const
{
    return platform::resolveCaseBlind(session_.gameFolder, relative);
}

void GameActivation::showError(const QString& text) const
{
    session_.boxes.show(&mainWindow_, platform::MessageBoxRequest::error(text));
}

} // namespace game
