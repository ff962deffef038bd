// SPDX-License-Identifier: GPL-3.0-or-later
#include "app/StartupSequence.h"

#include "app/CarriedDataUnpacking.h"
#include "app/GameFilePreparation.h"
#include "app/GameFolderChoice.h"
#include "app/StartupProgress.h"
#include "app/WorkFolderPreparation.h"
#include "model/GameInstallation.h"
#include "model/RunningGame.h"
#include "model/WorkFolderPaths.h"
#include "platform/FileCommit.h"
#include "platform/Files.h"
#include "platform/gui/QtText.h"
#include "xml/Query.h"
#include "xml/XmlDocument.h"

#include <string>
#include <utility>
#include <vector>

namespace fs = std::filesystem;

StartupSequence::StartupSequence(const StartupEnvironment& environment)
    : environment_(environment), report_(environment)
{
}

bool StartupSequence::run()
{
    // Because of short-circuiting, prepareFolders never runs while the game runs, so nothing has
    // been written at that point.
    if (refuseWhileGameRuns() || !prepareFolders())
        return false;
    const model::WorkFolderPaths work(state_.workFolder);
    StartupProgress progress(environment_);
    GameFilePreparation gameFiles(report_, progress, work, model::GamePaths(state_.gameFolder),
                                  state_.editions);
    gameFiles.startPreparingStringTables();
    // The backups are counted before any unpacking starts, so the bar's total includes them from
    // its first step.
    progress.expect(gameFiles.editionsToBackUp());
    const CarriedDataUnpacking carried(environment_, report_, progress, work);
    if (!carried.unpackMissingArchives())
        return false;
    // Events that piled up during the unpacking are handled before the game files are prepared.
    environment_.pumpMessages();
    gameFiles.run();
    // After the game files' steps, the bar is drawn full with "Fertig.".
    progress.finish();
    carried.writeManual();
    registerFont();
    rewriteStatusFile();
    return true;
}

bool StartupSequence::refuseWhileGameRuns()
{
    // An empty isProcessRunning makes runningGame look at this machine's processes.
    const std::optional<model::Edition> running = model::runningGame(environment_.isProcessRunning);
    if (!running)
        return false;
    report_.error(QStringLiteral("Fehler"),
                  QStringLiteral("Das Spiel >%1< wird ausgeführt. Während dessen ist eine Bearbeitung der Dateien "
                                 "des Spiels nicht möglich. Beenden Sie das Spiel und starten Sie die Anwendung "
                                 ">Trovalis< erneut.")
                      .arg(platform::qtText(std::string(model::FactsOf(*running).title))));
    return true;
}

// The game folder first: a start that ends there has written nothing.
bool StartupSequence::prepareFolders()
{
    // Any exception from these steps becomes one error box with its text, and the start ends.
    try {
        if (!findGameFolder())
            return false;
        // The work folder must be known before lockGame, because the lock is taken in it.
        state_.workFolder = WorkFolderPreparation::fix(environment_.documentsFolder);
        // Copied into the state so that every later write of the game's files asks the same check
        // again.
        state_.isProcessRunning = environment_.isProcessRunning;
        if (!lockGame())
            return false;
        // The game folder's editions are read only once the lock is held.
        state_.editions = model::GameFolderContents::of(state_.gameFolder).editions;
        WorkFolderPreparation(report_, state_.workFolder, state_.gameFolder).run();
    } catch (const std::exception& error) {
        report_.error(QStringLiteral("Fehler"), QString::fromStdString(error.what()));
        return false;
    }
    return true;
}

bool StartupSequence::findGameFolder()
{
    const std::optional<GameFolderChoice::Settled> settled = GameFolderChoice(environment_).find();
    if (!settled)
        return false;
    state_.gameFolder = settled->folder;
    state_.commandLineGameFolder = settled->commandLineFolder;
    state_.settingsFile = environment_.settingsFile.toStdString();
    return true;
}

// Before anything of the game or the work folder is read or written: a second program on the
// same files would allocate the same string ids as the first and overwrite its texts.
bool StartupSequence::lockGame()
{
    // A zero wait makes a lock held by another program fail at once instead of blocking the start.
    lock_ = platform::GameLock::acquire(state_.workFolder, std::chrono::milliseconds(0));
    if (lock_)
        return true;
    report_.error(QStringLiteral("Fehler"), QString::fromStdString(platform::GameLock::alreadyRunningText()));
    return false;
}

void StartupSequence::registerFont()
{
    // A failed registration leaves fontFamily_ empty.
    fontFamily_ = environment_.registerFont(environment_.carriedItem(QStringLiteral("TTF")));
}

void StartupSequence::rewriteStatusFile()
{
    const fs::path statusFile = model::WorkFolderPaths(state_.workFolder).statusFile();
    // The game's flags of every edition first, then the list flags, as the carried file has them.
    std::vector<std::pair<std::string, const char*>> values;
    // Example with editions A and B: A's game key, then B's game key, then A's list key, then B's
    // list key. Each value is "true" only for editions found in the game folder.
    for (const bool listKey : {false, true}) {
        for (model::Edition edition : model::AllEditions) {
            const model::EditionFacts& facts = model::FactsOf(edition);
            values.emplace_back(listKey ? facts.statusListKey : facts.statusGameKey,
                                state_.editions.count(edition) > 0 ? "true" : "false");
        }
    }
    try {
        const std::string bytes = platform::readFile(statusFile);
        xml::XmlDocument document = xml::XmlDocument::parse(bytes, xml::Layout::Compact, statusFile.string());
        for (const auto& [element, value] : values) {
            pugi::xml_node node = document.root().child(element.c_str());
            // An element the file lacks is appended at the end of the root, so the file ends up
            // with every key.
            if (!node)
                node = document.root().append_child(element.c_str());
            xml::setText(node, value);
        }
        platform::FileCommit commit;
        // The serialized document replaces the file when the commit runs. The bytes that were read
        // are handed in along with it.
        commit.replace(statusFile, document.serialize(), bytes);
        commit.run();
    } catch (const std::exception& error) {
        // A status file that cannot be read, parsed or written is only reported. run still returns
        // true.
        report_.warnAndGoOn(error);
    }
}
