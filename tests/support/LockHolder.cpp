// SPDX-License-Identifier: GPL-3.0-or-later
#include "tests/support/LockHolder.h"

#include <csignal>
#include <fcntl.h>
#include <string>
#include <sys/file.h>
#include <sys/wait.h>
#include <unistd.h>

namespace testsupport {

// Two pipes connect parent and child. The child writes one byte on ready saying whether it got the
// lock. The parent closing its end of release tells the child to exit.
LockHolder::LockHolder(const std::filesystem::path& lockFile)
{
    const std::string file = lockFile.string();
    int ready[2];
    int release[2];
    // On a pipe failure no child starts: pid_ stays -1 and holds() is false.
    if (::pipe(ready) != 0)
        return;
    if (::pipe(release) != 0) {
        ::close(ready[0]);
        ::close(ready[1]);
        return;
    }
    pid_ = ::fork();
    if (pid_ == 0) {
        // Between fork and exit only async-signal-safe calls: the parent may run threads.
        const int fd = ::open(file.c_str(), O_RDWR | O_CREAT | O_CLOEXEC, 0666);
        // LOCK_NB makes flock fail at once when another process holds the lock, so the child
        // answers '0' instead of blocking forever.
        const char answer = fd >= 0 && ::flock(fd, LOCK_EX | LOCK_NB) == 0 ? '1' : '0';
        [[maybe_unused]] const ssize_t written = ::write(ready[1], &answer, 1);
        ::close(release[1]);
        char ignored;
        [[maybe_unused]] const ssize_t read = ::read(release[0], &ignored, 1); // ends at let go or kill
        ::_exit(0);
    }
    ::close(ready[1]);
    ::close(release[0]);
    release_ = release[1];
    char answer = '0';
    // holds_ is false if fork failed, or if the child exits without sending '1'.
    holds_ = pid_ > 0 && ::read(ready[0], &answer, 1) == 1 && answer == '1';
    ::close(ready[0]);
}

LockHolder::~LockHolder()
{
    kill();
}

void LockHolder::kill()
{
    // SIGKILL ends the child without it closing anything itself. waitpid reaps it, so when kill()
    // returns the child is gone and the kernel has dropped its lock.
    if (pid_ > 0) {
        ::kill(pid_, SIGKILL);
        ::waitpid(pid_, nullptr, 0);
        pid_ = -1;
    }
    // After a kill this only closes the parent's end of the pipe.
    letGo();
}

void LockHolder::letGo()
{
    // Resetting release_ to -1 makes a second call, for example from the destructor, do nothing.
    if (release_ >= 0)
        ::close(release_);
    release_ = -1;
}

} // namespace testsupport
