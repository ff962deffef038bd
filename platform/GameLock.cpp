// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/GameLock.h"

#include "platform/FileError.h"

#include <cerrno>
#include <fcntl.h>
#include <map>
#include <mutex>
#include <stdexcept>
#include <sys/file.h>
#include <thread>
#include <unistd.h>

namespace fs = std::filesystem;

namespace platform {

namespace {

struct Held {
    int fd = -1;
    int holders = 0;
};

// flock() is per open file: a second descriptor of the same process would wait for the first.
// So each lock file is opened and locked once per process and counted here.
struct Registry {
    std::mutex mutex;
    std::map<std::string, Held> files;
};

Registry& registry()
{
    static Registry held;
    return held;
}

std::string keyOf(const fs::path& file)
{
    std::error_code error;
    const fs::path canonical = fs::weakly_canonical(file, error);
    return (error ? file : canonical).lexically_normal().string();
}

// A link in the place of the lock file is not followed: the lock is a file of the program's own.
int openLockFile(const fs::path& file)
{
    int fd = ::open(file.c_str(), O_RDWR | O_CREAT | O_CLOEXEC | O_NOFOLLOW, 0666);
    if (fd < 0 && (errno == EACCES || errno == EROFS))
        fd = ::open(file.c_str(), O_RDONLY | O_CLOEXEC | O_NOFOLLOW);
    if (fd < 0)
        throw FileError(file, FileError::Action::Write, errno != 0 ? errno : EIO,
                        "Die Sperrdatei, die ein zweites Programm auf demselben Spiel verhindert, kann "
                        "nicht angelegt werden (" +
                            FileError::reason(errno != 0 ? errno : EIO) + ")");
    return fd;
}

bool lockWithin(int fd, std::chrono::milliseconds patience)
{
    const auto giveUp = std::chrono::steady_clock::now() + patience;
    for (;;) {
        if (::flock(fd, LOCK_EX | LOCK_NB) == 0)
            return true;
        if (errno != EWOULDBLOCK && errno != EINTR)
            return false;
        if (std::chrono::steady_clock::now() >= giveUp)
            return false;
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
    }
}

} // namespace

std::optional<GameLock> GameLock::acquire(const fs::path& workFolder, std::chrono::milliseconds patience)
{
    const fs::path file = fileIn(workFolder);
    std::string key = keyOf(file);
    Registry& held = registry();
    {
        std::lock_guard guard(held.mutex);
        if (auto found = held.files.find(key); found != held.files.end()) {
            ++found->second.holders;
            return GameLock(std::move(key));
        }
    }
    // The wait happens outside the registry's mutex; this process is single-threaded in its
    // writes, so no other thread takes the same file meanwhile.
    const int fd = openLockFile(file);
    if (!lockWithin(fd, patience)) {
        ::close(fd);
        return std::nullopt;
    }
    std::lock_guard guard(held.mutex);
    Held& entry = held.files[key];
    if (entry.holders > 0) {
        ::close(fd); // another thread came first; closing our descriptor leaves its lock alone
    } else {
        entry.fd = fd;
    }
    ++entry.holders;
    return GameLock(std::move(key));
}

GameLock GameLock::acquireOrThrow(const fs::path& workFolder, std::chrono::milliseconds patience)
{
    std::optional<GameLock> lock = acquire(workFolder, patience);
    if (!lock)
        throw std::runtime_error(alreadyRunningText());
    return std::move(*lock);
}

std::string GameLock::alreadyRunningText()
{
    return "Trovalis läuft bereits auf diesem Spiel. Zwei Programme, die zugleich dieselben Dateien des "
           "Spiels ändern, würden einander Texte überschreiben. Verwenden Sie das bereits geöffnete "
           "Fenster von Trovalis.";
}

fs::path GameLock::fileIn(const fs::path& workFolder)
{
    return workFolder / "Trovalis.lock";
}

GameLock::GameLock(GameLock&& other) noexcept : key_(std::move(other.key_))
{
    other.key_.clear();
}

GameLock& GameLock::operator=(GameLock&& other) noexcept
{
    if (this != &other) {
        release();
        key_ = std::move(other.key_);
        other.key_.clear();
    }
    return *this;
}

GameLock::~GameLock()
{
    release();
}

void GameLock::release() noexcept
{
    if (key_.empty())
        return;
    Registry& held = registry();
    std::lock_guard guard(held.mutex);
    const auto found = held.files.find(key_);
    if (found != held.files.end() && --found->second.holders == 0) {
        // Closing the descriptor releases the lock; the file stays for the next program.
        ::close(found->second.fd);
        held.files.erase(found);
    }
    key_.clear();
}

} // namespace platform
