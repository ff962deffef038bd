#pragma once

#include "model/Edition.h"
#include "model/GamePaths.h"
#include "model/WorkFolderPaths.h"

#include <filesystem>
#include <string>
#include <vector>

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
    GameFilePreparation(const StartupReport& report, model::WorkFolderPaths work, model::GamePaths game,
                        model::EditionSet editions);

    void run() const;

private:
    void addBackup(platform::FileCommit& commit, const std::filesystem::path& live,
                   const std::filesystem::path& backup, const std::string& liveBytes) const;
    void prepareStringTable(model::Edition edition) const;
    void prepareTechTree(model::Edition edition) const;
    void keepModList() const;
    void recordEarlierOwnStrings() const;
    std::vector<std::filesystem::path> modLists() const;

    const StartupReport& report_;
    model::WorkFolderPaths work_;
    model::GamePaths game_;
    model::EditionSet editions_;
};
