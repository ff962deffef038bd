// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "app/SessionState.h"
#include "app/StartupEnvironment.h"
#include "app/StartupReport.h"
#include "platform/GameLock.h"

#include <QString>

#include <optional>

// The start-up sequence that runs once while the splash window is shown: refuses to run while
// the game runs, finds the game folder and the work folder, takes the lock, prepares the work
// folder (WorkFolderPreparation), unpacks the carried data where it is missing
// (CarriedDataUnpacking), prepares the game files (GameFilePreparation), registers the font and
// rewrites the status file.
class StartupSequence {
public:
    explicit StartupSequence(const StartupEnvironment& environment);

    // False when the program must end (the message has been shown then).
    bool run();


    const SessionState& state() const { return state_; }
    // The lock that keeps a second program off this game, taken by run(); whoever takes it over
    // holds it for the program's lifetime.
    std::optional<platform::GameLock> takeGameLock() { return std::move(lock_); }
    // The family of the registered font, or empty when the registration failed.
    const std::optional<QString>& fontFamily() const { return fontFamily_; }

private:
    bool refuseWhileGameRuns();
    bool findGameFolder();
    bool lockGame();
    bool prepareFolders();
    void registerFont();
    void rewriteStatusFile();

    const StartupEnvironment& environment_;
    StartupReport report_;
    SessionState state_;
    std::optional<QString> fontFamily_;
    std::optional<platform::GameLock> lock_;
};
