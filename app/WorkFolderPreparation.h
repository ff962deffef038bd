// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "model/WorkFolderPaths.h"

#include <filesystem>

class StartupReport;

// The work folder at the start, once the program holds the lock: a commit that a killed run broke
// off is completed, what broken-off writes left behind goes, and the folders of the lists are
// there. Throws (a German what()) where the folder cannot be prepared.
class WorkFolderPreparation {
public:
    // The work folder below the Documents folder, created where missing.
    static std::filesystem::path fix(const std::filesystem::path& documentsFolder);

    WorkFolderPreparation(const StartupReport& report, std::filesystem::path workFolder,
                          std::filesystem::path gameFolder);

    void run() const;

private:
    void completeBrokenCommit() const;
    void removeLeftTemporaries() const;
    void createFolderTree() const;

    const StartupReport& report_;
    model::WorkFolderPaths work_;
    std::filesystem::path gameFolder_;
};
