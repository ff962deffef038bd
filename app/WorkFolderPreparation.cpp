// SPDX-License-Identifier: GPL-3.0-or-later
#include "app/WorkFolderPreparation.h"

#include "app/ResetOperation.h"
#include "app/StartupReport.h"
#include "model/GamePaths.h"
#include "platform/CommitJournal.h"
#include "platform/Files.h"
#include "platform/gui/MessageBoxes.h"

#include <utility>

namespace fs = std::filesystem;

fs::path WorkFolderPreparation::fix(const fs::path& documentsFolder)
{
    const fs::path workFolder = model::WorkFolderPaths::BelowDocuments(documentsFolder);
    platform::createFolders(workFolder);
    return workFolder;
}

WorkFolderPreparation::WorkFolderPreparation(const StartupReport& report, fs::path workFolder, fs::path gameFolder)
    : report_(report), work_(std::move(workFolder)), gameFolder_(std::move(gameFolder))
{
}

void WorkFolderPreparation::run() const
{
    completeBrokenCommit();
    removeLeftTemporaries();
    createFolderTree();
}

// A run killed while it renamed the files of one step into place left its journal: the step is
// completed before anything else is written (and before the sweep below, which would take the
// temporary files the journal still needs).
void WorkFolderPreparation::completeBrokenCommit() const
{
    const platform::CommitJournal::Recovery recovery = platform::CommitJournal::recover(work_.commitJournal());
    const std::string report = platform::CommitJournal::report(recovery);
    if (report.empty())
        return;
    platform::MessageBoxRequest box = platform::MessageBoxRequest::error(QString::fromStdString(report));
    box.caption = QStringLiteral("Hinweis");
    box.icon = recovery.leftAlone.empty() && recovery.problem.empty() ? platform::Icon::Information
                                                                       : platform::Icon::Warning;
    report_.show(box);
}

// A write that a killed process broke off leaves its temporary file beside the target; they go
// before this start writes anything, and so does what a broken-off reset was deleting.
void WorkFolderPreparation::removeLeftTemporaries() const
{
    platform::removeLeftTemporaries(gameFolder_, false);
    platform::removeLeftTemporaries(model::GamePaths(gameFolder_).dataFolder(), false);
    platform::removeLeftTemporaries(work_.workFolder(), false);
    platform::removeLeftTemporaries(work_.programFolder(), true);
    // A reset broken off while it deleted the program's folder left it aside, partly deleted.
    platform::deleteTree(work_.workFolder() / ResetOperation::FolderBeingDeleted);
}

void WorkFolderPreparation::createFolderTree() const
{
    platform::createFolders(work_.programFolder());
    for (const fs::path& folder : work_.listFolders())
        platform::createFolders(folder);
}
