// SPDX-License-Identifier: GPL-3.0-or-later
#include "tests/game/OperationProcess.h"

#include "tests/app/StandInMachine.h"

#include <csignal>
#include <fcntl.h>
#include <spawn.h>
#include <string>
#include <sys/wait.h>
#include <vector>

extern char** environ;

namespace {

// The trailing '=' means that only this exact variable matches, and not a longer name that starts
// the same way.
const char* const kKillVariable = "TROVALIS_KILL_AT_STEP=";

// The test's environment, with the step to be killed at in place of any it had.
std::vector<std::string> childEnvironment(long killAtStep)
{
    std::vector<std::string> environment;
    // rfind from position 0 tests for a prefix: entries that start with the kill variable are
    // dropped and every other one is copied.
    for (char** variable = environ; *variable; ++variable)
        if (std::string(*variable).rfind(kKillVariable, 0) != 0)
            environment.emplace_back(*variable);
    // A step of zero or less adds no variable; for example, 3 adds TROVALIS_KILL_AT_STEP=3.
    if (killAtStep > 0)
        environment.push_back(kKillVariable + std::to_string(killAtStep));
    return environment;
}

// The pointers point into texts, which must outlive the result and stay unresized; the trailing
// nullptr ends the array as posix_spawn needs.
std::vector<char*> pointers(std::vector<std::string>& texts)
{
    std::vector<char*> result;
    for (std::string& text : texts)
        result.push_back(text.data());
    result.push_back(nullptr);
    return result;
}

} // namespace

OperationProcess::OperationProcess(const std::string& operation, const StandInMachine& machine,
                                   const std::filesystem::path& file, const Options& options)
{
    // The child gets the operation, the machine's root and game folders, and the file only when
    // one is given.
    std::vector<std::string> arguments{TROVALIS_OPERATION_CHILD, operation, machine.root.path().string(),
                                       machine.gameFolder().string()};
    if (!file.empty())
        arguments.push_back(file.string());
    std::vector<std::string> environment = childEnvironment(options.killAtStep);
    const std::vector<char*> argv = pointers(arguments);
    const std::vector<char*> envp = pointers(environment);
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    // With an output path, descriptor 1 of the child goes to that file, created or truncated;
    // without one, the child shares the test's output.
    if (!options.output.empty())
        posix_spawn_file_actions_addopen(&actions, 1, options.output.c_str(), O_WRONLY | O_CREAT | O_TRUNC,
                                         0644);
    // argv and envp still point into arguments and environment, which live until the constructor
    // ends.
    if (posix_spawn(&pid_, TROVALIS_OPERATION_CHILD, &actions, nullptr, argv.data(), envp.data()) != 0)
        pid_ = -1;
    posix_spawn_file_actions_destroy(&actions);
}

// Installs the list with default Options.
OperationProcess::OperationProcess(const StandInMachine& machine, const std::filesystem::path& list)
    : OperationProcess("install", machine, list, Options{})
{
}

OperationProcess::~OperationProcess()
{
    if (started() && !ended_) {
        ::kill(pid_, SIGKILL);
        wait();
    }
}

bool OperationProcess::running()
{
    if (started() && !ended_ && ::waitpid(pid_, &status_, WNOHANG) == pid_)
        ended_ = true;
    return started() && !ended_;
}

void OperationProcess::signal(int signalNumber)
{
    if (running())
        ::kill(pid_, signalNumber);
}

// Blocks until the child ends and reaps it once; later calls return at once.
void OperationProcess::wait()
{
    if (started() && !ended_) {
        ::waitpid(pid_, &status_, 0);
        ended_ = true;
    }
}

int OperationProcess::exitCode()
{
    wait();
    return started() && WIFEXITED(status_) ? WEXITSTATUS(status_) : -1;
}

// Waits for the end, and is true only when the child was ended by SIGKILL; an exit or any other
// signal gives false.
bool OperationProcess::killed()
{
    wait();
    return started() && WIFSIGNALED(status_) && WTERMSIG(status_) == SIGKILL;
}
