// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <filesystem>
#include <string>
#include <sys/types.h>

class StandInMachine;

// One of the program's file operations run by trovalis_operation_child, a process of its own, on a
// test's stand-in machine: started, signalled and waited for by the tests that need two programs
// at once, a signal in the middle of an install or a kill at a chosen step.
class OperationProcess {
public:
    struct Options {
        // The operation kills itself with SIGKILL just before this file step (0: never).
        long killAtStep = 0;
        // Where its standard output goes (empty: the test's own).
        std::filesystem::path output;
    };

    // `operation` as the child names it ("install", "save", "standard", "startup", "reset", "new",
    // "import", "open", "delete"); `file` the list it works on (for "import" the file brought in),
    // or for the reset the stand-in of the program's executable.
    OperationProcess(const std::string& operation, const StandInMachine& machine,
                     const std::filesystem::path& file, const Options& options);
    // The install of a list, started at once.
    OperationProcess(const StandInMachine& machine, const std::filesystem::path& list);
    ~OperationProcess();
    OperationProcess(const OperationProcess&) = delete;
    OperationProcess& operator=(const OperationProcess&) = delete;

    bool started() const { return pid_ > 0; }
    bool running();
    void signal(int signalNumber);
    // Waits for the end; the exit code, or -1 when it did not exit by itself.
    int exitCode();
    // Waits for the end; whether SIGKILL ended it.
    bool killed();

private:
    void wait();

    pid_t pid_ = -1;
    int status_ = 0;
    bool ended_ = false;
};
