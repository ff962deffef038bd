// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <filesystem>
#include <sys/types.h>

namespace testsupport {

// Another process taking the program's lock file as a second program would: locked with flock
// (without waiting; holds() says whether it got it), held until told to let go or killed.
class LockHolder {
public:
    explicit LockHolder(const std::filesystem::path& lockFile);
    ~LockHolder();
    LockHolder(const LockHolder&) = delete;
    LockHolder& operator=(const LockHolder&) = delete;

    bool holds() const { return holds_; }
    // Ends as a crash does: the kernel alone releases the lock.
    void kill();
    // Lets go of the lock and ends, without waiting for it.
    void letGo();

private:
    pid_t pid_ = -1;
    int release_ = -1;
    bool holds_ = false;
};

} // namespace testsupport
