/*
 * Runs the install child program as a process of its own through posix_spawn, with the work
 * folder, game folder and list as its arguments, and follows it by its pid. running polls without
 * blocking and exitCode blocks until the end. Both set ended_ so that the child is reaped only
 * once. The destructor kills and reaps a child that is still running.
 */
#include "tests/game/InstallProcess.h"

#include <csignal>
#include <spawn.h>
#include <string>
#include <sys/wait.h>

extern char** environ;

InstallProcess::InstallProcess(const std::filesystem::path& workFolder, const std::filesystem::path& gameFolder,
                               const std::filesystem::path& list)
{
    const std::string work = workFolder.string();
    const std::string game = gameFolder.string();
    const std::string listFile = list.string();
    // argv points into the three local strings, and these live until posix_spawn has returned.
    char* const argv[] = {const_cast<char*>(TROVALIS_INSTALL_CHILD), const_cast<char*>(work.c_str()),
                          const_cast<char*>(game.c_str()), const_cast<char*>(listFile.c_str()), nullptr};
    // When the spawn fails, pid_ is -1, so started() is false, every other method does nothing,
    // and exitCode gives -1.
    if (posix_spawn(&pid_, TROVALIS_INSTALL_CHILD, nullptr, nullptr, argv, environ) != 0)
        pid_ = -1;
}

InstallProcess::~InstallProcess()
{
    if (started() && !ended_) {
        ::kill(pid_, SIGKILL);
        ::waitpid(pid_, &status_, 0);
    }
}

bool InstallProcess::running()
{
    if (started() && !ended_ && ::waitpid(pid_, &status_, WNOHANG) == pid_)
        ended_ = true;
    return started() && !ended_;
}

void InstallProcess::signal(int signalNumber)
{
    if (running())
        ::kill(pid_, signalNumber);
}

int InstallProcess::exitCode()
{
    if (started() && !ended_) {
        ::waitpid(pid_, &status_, 0);
        ended_ = true;
    }
    return started() && WIFEXITED(status_) ? WEXITSTATUS(status_) : -1;
}
