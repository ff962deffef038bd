// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "app/PreparedStringTable.h"
#include "model/Edition.h"
#include "model/GamePaths.h"
#include "model/WorkFolderPaths.h"

#include <deque>
#include <filesystem>
#include <future>
#include <string>
#include <vector>

class StartupProgress;
class StartupReport;

namespace platform {
class FileCommit;
}

// The game's files of every installed edition, made ready for the program: a one-time backup
// before the first change, string 38180 given its text, the carried technologies merged into the
// technology tree, a mod's treasure list kept, and the strings earlier versions made recorded as
// the program's own. Each step looks at its own result, not at whether another step ran: what an
// earlier start left undone is done now, and what is done already is not done again. A step that
// fails is reported and the start goes on.
class GameFilePreparation {
public:
    GameFilePreparation(const StartupReport& report, StartupProgress& progress, model::WorkFolderPaths work,
                        model::GamePaths game, model::EditionSet editions);

    // The string tables are read here, one after the other as every file step, and prepared on a
    // thread of their own while the carried data is unpacked: at the first start both take a
    // while, and they share nothing. A later start has nothing to unpack and waits for them at once.
    void startPreparingStringTables();
    // The editions whose game files get their backups at this start: the first start's other long
    // step.
    int editionsToBackUp() const;
    void run();

private:
    bool backupMissing(model::Edition edition) const;
    void prepareEditions();
    void addBackup(platform::FileCommit& commit, const std::filesystem::path& live,
                   const std::filesystem::path& backup, const std::string& liveBytes,
                   bool liveReplaced) const;
    void addStringTable(platform::FileCommit& commit, PreparedStringTable& table) const;
    void addTechTree(platform::FileCommit& commit, std::deque<std::string>& readBytes,
                     model::Edition edition) const;
    void keepModList() const;
    void recordEarlierOwnStrings() const;
    std::vector<std::filesystem::path> modLists() const;

    const StartupReport& report_;
    StartupProgress& progress_;
    model::WorkFolderPaths work_;
    model::GamePaths game_;
    model::EditionSet editions_;
    // Declared before the future, which waits for the thread that fills them when it goes.
    std::vector<PreparedStringTable> tables_;
    std::future<void> tablesPrepared_;
};
