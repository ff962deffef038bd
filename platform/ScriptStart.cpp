// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/ScriptStart.h"

#include <cerrno>
#include <csignal>
#include <fcntl.h>
#include <linux/close_range.h>
#include <string>
#include <sys/wait.h>
#include <unistd.h>

namespace fs = std::filesystem;

namespace platform {

namespace {

// Runs in the grandchild, between fork and exec: only async-signal-safe calls here.
[[noreturn]] void execScript(char* const* argv, int errorPipe)
{
    const int devNull = ::open("/dev/null", O_RDWR);
    if (devNull >= 0) {
        ::dup2(devNull, STDIN_FILENO);
        ::dup2(devNull, STDOUT_FILENO);
        ::dup2(devNull, STDERR_FILENO);
        if (devNull > STDERR_FILENO)
            ::close(devNull);
    }
    // None of the program's files (the list being written, the window system's socket) go with it.
    ::close_range(STDERR_FILENO + 1, ~0U, CLOSE_RANGE_CLOEXEC);
    if (::chdir("/") != 0) {
        // The script names its files by full path; a working folder it cannot use does no harm.
    }
    sigset_t none;
    sigemptyset(&none);
    ::sigprocmask(SIG_SETMASK, &none, nullptr);
    struct sigaction standard {};
    standard.sa_handler = SIG_DFL;
    ::sigaction(SIGPIPE, &standard, nullptr);
    ::sigaction(SIGCHLD, &standard, nullptr);

    ::execv("/bin/sh", argv);
    const int error = errno;
    [[maybe_unused]] const ssize_t written = ::write(errorPipe, &error, sizeof error);
    ::_exit(127);
}

bool waitForChild(pid_t child)
{
    int status = 0;
    while (::waitpid(child, &status, 0) < 0) {
        if (errno != EINTR)
            return false;
    }
    return WIFEXITED(status) && WEXITSTATUS(status) == 0;
}

// The pipe closes without a word when exec succeeded; otherwise it carries errno.
bool execSucceeded(int readEnd)
{
    int error = 0;
    ssize_t count = 0;
    do {
        count = ::read(readEnd, &error, sizeof error);
    } while (count < 0 && errno == EINTR);
    return count == 0;
}

} // namespace

bool startDetachedScript(const fs::path& script)
{
    std::error_code error;
    const fs::path absolute = fs::absolute(script, error);
    if (error || !fs::is_regular_file(absolute, error))
        return false;
    std::string shell = "sh";
    std::string path = absolute.string();
    char* const argv[] = {shell.data(), path.data(), nullptr};

    int errorPipe[2];
    if (::pipe2(errorPipe, O_CLOEXEC) != 0)
        return false;
    const pid_t child = ::fork();
    if (child == 0) {
        // The middle process leaves at once, so the script is nobody's child and the program
        // never waits for it.
        ::close(errorPipe[0]);
        ::setsid();
        const pid_t grandchild = ::fork();
        if (grandchild == 0)
            execScript(argv, errorPipe[1]);
        ::_exit(grandchild < 0 ? 1 : 0);
    }
    ::close(errorPipe[1]);
    const bool started = child > 0 && waitForChild(child) && execSucceeded(errorPipe[0]);
    ::close(errorPipe[0]);
    return started;
}

} // namespace platform
