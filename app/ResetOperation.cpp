// SPDX-License-Identifier: GPL-3.0-or-later
#include "app/ResetOperation.h"

#include "app/SelfRemovalScript.h"
#include "model/GamePaths.h"
#include "model/ListFiles.h"
#include "model/OwnStringRecord.h"
#include "model/RunningGame.h"
#include "model/WorkFolderPaths.h"
#include "platform/FileCommit.h"
#include "platform/Files.h"
#include "platform/GameLock.h"
#include "platform/gui/MessageBoxes.h"

#include <system_error>
#include <vector>

namespace {

struct GameBackup {
    std::filesystem::path backup;
    std::filesystem::path live;
};

// In the order of the restore: the string tables of every edition, then the technology trees.
std::vector<GameBackup> gameBackups(const model::GamePaths& game)
{
    std::vector<GameBackup> backups;
    for (model::Edition edition : model::AllEditions)
        backups.push_back({game.stringTableBackup(edition), game.stringTable(edition)});
    for (model::Edition edition : model::AllEditions) {
        if (model::FactsOf(edition).hasTechTree())
            backups.push_back({game.techTreeBackup(edition), game.techTree(edition)});
    }
    return backups;
}

// The player's lists, which go with the program's folder. Only those the folder's deletion would
// remove and a commit may remove: a list folder that links to a folder elsewhere loses just the
// link, as does a list that is a link, and a read-only list is left to the folder's deletion (it
// must not keep the game's files from being put back).
std::vector<std::filesystem::path> listsToDelete(const model::WorkFolderPaths& work)
{
    std::vector<std::filesystem::path> lists;
    for (const std::filesystem::path& folder : work.listFolders()) {
        std::error_code error;
        if (!std::filesystem::is_directory(std::filesystem::symlink_status(folder, error)))
            continue;
        for (const std::filesystem::path& list : model::ListFiles::In(folder)) {
            const std::filesystem::file_status status = std::filesystem::symlink_status(list, error);
            if (error || !std::filesystem::is_regular_file(status))
                continue;
            try {
                platform::ensureReplaceable(list);
                lists.push_back(list);
            } catch (const std::exception&) {
            }
        }
    }
    return lists;
}

} // namespace

ResetOperation::ResetOperation(const SessionState& state, platform::MessageBoxes& boxes, QWidget* parent,
                               std::filesystem::path executable)
    : state_(state), boxes_(boxes), parent_(parent), executable_(std::move(executable))
{
}

bool ResetOperation::run()
{
    if (!confirmed() || gameRuns())
        return false;
    undone_.clear();
    restoreBackups();
    deleteFolders();
    deleteFiles();
    removeProgram();
    report();
    return true;
}

// A program that the package manager installed belongs to its package: it is removed with it, by
// the player, not by a script of its own.
void ResetOperation::removeProgram()
{
    installedByPackage_ = SelfRemovalScript::isInstalledByPackage(executable_);
    if (!installedByPackage_ && !SelfRemovalScript(executable_).writeAndStart())
        undone_.push_back("Das Programm »" + executable_.string() + "« konnte nicht entfernt werden.");
}

// The reset begins by putting back the game's files: while the game runs, nothing is done at all.
bool ResetOperation::gameRuns()
{
    const std::optional<model::Edition> running = model::runningGame(state_.isProcessRunning);
    if (running)
        boxes_.show(parent_, platform::MessageBoxRequest::error(
                                 QString::fromStdString(model::gameRunsMessage(*running))));
    return running.has_value();
}

bool ResetOperation::confirmed()
{
    const QString question =
        QStringLiteral("Diese Aktion setzt alle Änderungen an den Spieldateien zurück auf den Spielstandard "
                       "und entfernt das "
                       "Programm <Trovalis> und die damit erzeugten Dateien von Ihrem Rechner.\r\n\r\n");
    return boxes_.show(parent_, platform::MessageBoxRequest::question(question)) == platform::Button::Yes;
}

// One commit puts back every game file and removes its backup, and gives the game its own
// treasure list back: a failure or a kill leaves the game's files as they were (with their
// backups) or all reset, never some of them. A missing backup belongs to an edition that was
// never prepared: nothing to put back. The player's lists go in the same commit: their treasures
// name strings that the restored tables no longer hold, so neither goes without the other.
void ResetOperation::restoreBackups()
{
    try {
        const model::WorkFolderPaths work(state_.workFolder);
        const model::GamePaths game(state_.gameFolder);
        platform::FileCommit commit(work.commitJournal());
        for (const auto& [backup, live] : gameBackups(game)) {
            if (!platform::isRegularFile(backup))
                continue;
            commit.replace(live, platform::readFile(backup), std::nullopt,
                           "»" + live.string() + "« wurde nicht zurückgesetzt, die Sicherung »" + backup.string() +
                               "« bleibt erhalten.");
            commit.remove(backup);
        }
        const std::filesystem::path foreignList = game.keptModList();
        const std::filesystem::path gameList = game.installedList();
        if (platform::isRegularFile(foreignList)) {
            commit.replace(gameList, platform::readFile(foreignList));
            commit.remove(foreignList);
        } else if (platform::pathExists(gameList)) {
            commit.remove(gameList);
        }
        for (const std::filesystem::path& list : listsToDelete(work))
            commit.remove(list);
        // The record of the program's own strings speaks of the tables just put back.
        commit.remove(model::OwnStringRecord::PathIn(state_.workFolder));
        commit.run();
    } catch (const std::exception& error) {
        undone_.push_back("Die Spieldateien wurden nicht zurückgesetzt, die Sicherungen bleiben erhalten. " +
                          std::string(error.what()));
    }
}

// The folder goes aside in one rename, then is deleted entry by entry (see FolderBeingDeleted).
// A folder that cannot be moved aside is left whole.
void ResetOperation::deleteFolders()
{
    const std::filesystem::path root = model::WorkFolderPaths(state_.workFolder).programFolder();
    const std::filesystem::path aside = state_.workFolder / FolderBeingDeleted;
    platform::deleteTree(aside);
    try {
        if (platform::pathExists(root))
            platform::renamePath(root, aside);
        platform::deleteTree(aside);
    } catch (const std::exception&) {
    }
    if (platform::pathExists(root))
        undone_.push_back("Der Ordner »" + root.string() + "« konnte nicht gelöscht werden.");
    if (platform::pathExists(aside))
        undone_.push_back("Der Ordner »" + root.string() + "« konnte nicht vollständig gelöscht werden; was von "
                          "ihm übrig ist, liegt in »" + aside.string() + "«.");
}

// What the program made for itself goes with the player's lists. Where they stay (their folder
// could not be deleted), so do the lock that keeps a second program off them and the remembered
// game folder: a later start finds them as it left them.
void ResetOperation::deleteFiles()
{
    const model::WorkFolderPaths work(state_.workFolder);
    deleteFile(work.manual());
    if (platform::pathExists(work.programFolder()) ||
        platform::pathExists(state_.workFolder / FolderBeingDeleted))
        return;
    // The lock is the program's own while it runs: another program waits for the file it holds,
    // and a later start makes a new one.
    deleteFile(platform::GameLock::fileIn(state_.workFolder));
    deleteSettings();
}

// The program's settings are no game file: a settings folder kept as a link elsewhere is usual.
// Their folder goes when nothing else is in it.
void ResetOperation::deleteSettings()
{
    const std::filesystem::path& settings = state_.settingsFile;
    if (settings.empty())
        return;
    if (platform::pathExists(settings) && !platform::deleteFile(settings))
        undone_.push_back("Die Datei »" + settings.string() + "« konnte nicht gelöscht werden.");
    platform::deleteEmptyFolder(settings.parent_path());
}

// A link in the place of a file is left as it is, like every file the program may not change.
void ResetOperation::deleteFile(const std::filesystem::path& file)
{
    if (!platform::pathExists(file))
        return;
    try {
        platform::removeFile(file);
    } catch (const std::exception& error) {
        undone_.push_back(error.what());
    }
}

// A reset that did everything says nothing, as the program then removes itself; an installed
// program says what is left for the player to do. What could not be done is an error.
void ResetOperation::report()
{
    const QString packageNote =
        QStringLiteral("Das Programm »%1« selbst gehört zum Paket »trovalis«: Entfernen Sie es mit der "
                       "Paketverwaltung, zum Beispiel mit »sudo apt remove trovalis«.")
            .arg(QString::fromStdString(executable_.string()));
    if (undone_.empty()) {
        if (installedByPackage_)
            boxes_.show(parent_,
                        platform::MessageBoxRequest::information(
                            QStringLiteral("Trovalis ist zurückgesetzt: Die Spieldateien sind wie vor "
                                           "dem ersten Start, Ihre Listen und die Dateien des Programms "
                                           "sind gelöscht.\r\n\r\n") +
                            packageNote));
        return;
    }
    QString text = QStringLiteral("Der Reset konnte nicht alles zurücksetzen und löschen:");
    for (const std::string& line : undone_)
        text += QStringLiteral("\r\n\r\n") + QString::fromStdString(line);
    if (installedByPackage_)
        text += QStringLiteral("\r\n\r\n") + packageNote;
    boxes_.show(parent_, platform::MessageBoxRequest::error(text));
}
