// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "app/SessionState.h"

#include <filesystem>
#include <string>
#include <vector>

class QWidget;

namespace platform {
class MessageBoxes;
}

// "Reset": after one question, puts back the game files saved at the first start, removes the
// program's folders, the player's lists, the manual, the lock file and the settings, and leaves a
// script that removes the executable once the program has ended (a program that the package
// manager installed is left to it, and the player is told so). The game's files are put back all
// or nothing; a step that fails does not stop the others: what could not be restored or deleted is
// collected and shown in one message before the program ends.
class ResetOperation {
public:
    // The program's "nuggets" folder is renamed to this (in the work folder) before it is deleted:
    // a reset broken off while deleting leaves this folder, which the next start removes, never a
    // half-deleted folder of carried data that the start would take as complete.
    static constexpr const char* FolderBeingDeleted = ".nuggets.deleting";

    ResetOperation(const SessionState& state, platform::MessageBoxes& boxes, QWidget* parent,
                   std::filesystem::path executable);

    // False when the player said No (nothing changed). True when the reset ran; the caller then
    // closes the main window.
    bool run();

private:
    bool confirmed();
    bool gameRuns();
    void restoreBackups();
    void deleteFolders();
    void deleteFiles();
    void deleteSettings();
    void deleteFile(const std::filesystem::path& file);
    void removeProgram();
    void report();

    const SessionState& state_;
    platform::MessageBoxes& boxes_;
    QWidget* parent_;
    std::filesystem::path executable_;
    std::vector<std::string> undone_;
    bool installedByPackage_ = false;
};
