#pragma once

#include "app/StartupEnvironment.h"
#include "platform/gui/ScriptedMessageBoxes.h"
#include "tests/support/TempDir.h"

#include <QByteArray>

#include <filesystem>
#include <optional>
#include <set>
#include <string>
#include <vector>

// A machine for the start-up and reset tests: a stand-in game in a Wine prefix of its own, a
// Documents folder, scripted message boxes and a process list that the test fills.
class StandInMachine {
public:
    struct Options {
        std::vector<std::string> editions{"CL", "WC", "AD"};
        bool wow64Only = false;
        bool installed = true;
    };

    StandInMachine() : StandInMachine(Options{}) {}
    explicit StandInMachine(const Options& options);

    StartupEnvironment environment();
    // Runs the start-up sequence on this machine as the program does; false when it ended the
    // program.
    bool start();

    std::filesystem::path workFolder() const;
    std::filesystem::path gameFolder() const;
    std::filesystem::path gameFile(const std::string& relative) const { return gameFolder() / relative; }
    std::filesystem::path workFile(const std::string& relative) const { return workFolder() / relative; }

    testsupport::TempDir root;
    platform::ScriptedMessageBoxes boxes;
    std::set<std::string> runningProcesses;
    // The carried item "Pic" is replaced by these bytes when set (to make unpacking fail).
    std::optional<QByteArray> brokenPictures;
};
