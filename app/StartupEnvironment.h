// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "model/GameInstallation.h"
#include "model/RunningGame.h"

#include <QByteArray>
#include <QString>

#include <filesystem>
#include <functional>
#include <optional>
#include <string>
#include <vector>

class QWidget;

namespace platform {
class MessageBoxes;
}

// Everything the start-up sequence and the reset take from the machine, gathered so that tests
// can hand in a stand-in game, a scripted message box and a process list of their own.
struct StartupEnvironment {
    std::filesystem::path documentsFolder;
    std::filesystem::path winePrefix;
    // Where Steam, Lutris and Bottles keep the game; empty searches nothing below a home.
    std::filesystem::path homeFolder;
    // The folder named with --game-folder; empty when none was.
    std::filesystem::path commandLineGameFolder;
    // The settings file that remembers the game folder the player chose; empty remembers nothing.
    QString settingsFile;
    // The player picks one of several installations: its index, nothing when cancelled. Unset
    // takes the first.
    std::function<std::optional<std::size_t>(const std::vector<model::GameInstallation>&)> chooseInstallation;
    // The player picks a folder; nothing when cancelled. Unset cancels.
    std::function<std::optional<std::filesystem::path>()> chooseFolder;
    // Whether a program of that name runs; empty looks at this machine's processes, once for every
    // edition (model::runningGame). Every later write of the game's files asks it again.
    model::ProcessCheck isProcessRunning;
    std::function<QByteArray(const QString& item)> carriedItem;
    std::function<std::optional<QString>(const QByteArray& fontBytes)> registerFont;
    std::function<void()> pumpMessages;
    // The first start's long work, step by step: what is being done (German) and the steps done of
    // all; a later start shows nothing. Unset shows nothing.
    std::function<void(const QString& doing, int done, int total)> showProgress;
    platform::MessageBoxes* messageBoxes = nullptr;
    QWidget* dialogParent = nullptr;

    // The real machine: the user's Documents folder, the Wine prefix, the home folder, the
    // settings below $XDG_CONFIG_HOME, /proc, the carried data built into the program, Qt's font
    // database, the program's dialogs; `gameFolder` is what --game-folder named.
    static StartupEnvironment forThisMachine(platform::MessageBoxes& boxes,
                                             const std::filesystem::path& gameFolder = {});
};
