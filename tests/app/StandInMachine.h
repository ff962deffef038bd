// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "app/StartupEnvironment.h"
#include "platform/gui/ScriptedMessageBoxes.h"
#include "tests/support/TempDir.h"
#include "tools/standin/StandinLayout.h"

#include <QByteArray>
#include <QString>

#include <deque>
#include <filesystem>
#include <functional>
#include <optional>
#include <set>
#include <string>
#include <vector>

// A machine for the start-up and reset tests: a stand-in game in a Wine prefix of its own (or,
// with another layout, below the home folder), a Documents folder, scripted message boxes, scripted
// choices of an installation and of a folder, and a process list that the test fills.
class StandInMachine {
public:
    struct Options {
        std::vector<std::string> editions{"CL", "WC", "AD"};
        bool wow64Only = false;
        bool installed = true;
        // Prefix: the game in the prefix that $WINEPREFIX names; any other layout: below the home.
        standin::StandinLayout layout = standin::StandinLayout::Prefix;
        // Strings of each table (0: the stand-in's small default); 30000 is a real table's size.
        std::size_t strings = 0;
    };

    StandInMachine() : StandInMachine(Options{}) {}
    explicit StandInMachine(const Options& options);
    // The machine a test made in `folder` with its game in `gameFolder`, as a child process of that
    // test sees it: nothing is generated, and nothing is removed when the object goes.
    StandInMachine(const std::filesystem::path& folder, const std::filesystem::path& gameFolder);

    StartupEnvironment environment();
    // Runs the start-up sequence on this machine as the program does; false when it ended the
    // program.
    bool start();

    std::filesystem::path workFolder() const;
    // The folder the first installation was written to.
    std::filesystem::path gameFolder() const { return gameFolder_; }
    std::filesystem::path home() const { return root / "home"; }
    QString settingsFile() const;
    // Writes one more installation below the home folder; returns its game folder.
    std::filesystem::path addInstallation(standin::StandinLayout layout,
                                          const std::vector<std::string>& editions = {"CL", "WC",
                                                                                      "AD"}) const;
    std::filesystem::path gameFile(const std::string& relative) const { return gameFolder() / relative; }
    std::filesystem::path workFile(const std::string& relative) const { return workFolder() / relative; }

    testsupport::TempDir root;
    platform::ScriptedMessageBoxes boxes;
    std::set<std::string> runningProcesses;
    // The carried item "Pic" is replaced by these bytes when set (to make unpacking fail).
    std::optional<QByteArray> brokenPictures;
    // What --game-folder named.
    std::filesystem::path commandLineGameFolder;
    // The player's answers to the installation choice (an index, nothing for "Abbrechen") and to
    // the folder dialog (a folder, nothing for "Abbrechen"); a question without an answer queued
    // is counted and cancelled.
    std::deque<std::optional<std::size_t>> installationAnswers;
    std::deque<std::optional<std::filesystem::path>> folderAnswers;
    std::vector<std::vector<std::filesystem::path>> installationChoicesShown;
    // Called where the start-up lets the window paint (between its bulk steps), when set.
    std::function<void()> onPump;
    int foldersAsked = 0;
    int unansweredQuestions = 0;

private:
    template <class Answer> std::optional<Answer> nextAnswer(std::deque<std::optional<Answer>>& answers);

    std::filesystem::path gameFolder_;
};
