// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <chrono>
#include <filesystem>
#include <optional>
#include <string>

namespace platform {

// One program per game: a lock file in the work folder, held with flock(2). The kernel releases
// it when the process ends in any way, a kill included, so a crashed program never blocks the
// next start. Within one process the lock is shared: the window's lock and an install that takes
// it again count as one holder, and the file is unlocked when the last GameLock goes.
//
//     std::optional<GameLock> lock = GameLock::acquire(workFolder, std::chrono::seconds(0));
//     if (!lock) ... another process holds it
class GameLock {
public:
    // Waits up to `patience` while another process holds the lock; nullopt when it still does.
    // Throws FileError when the lock file can be neither created nor opened.
    static std::optional<GameLock> acquire(const std::filesystem::path& workFolder,
                                           std::chrono::milliseconds patience);

    // The same; a lock that another process keeps after `patience` throws std::runtime_error
    // with alreadyRunningText().
    static GameLock acquireOrThrow(const std::filesystem::path& workFolder, std::chrono::milliseconds patience);

    // "Trovalis läuft bereits auf diesem Spiel ...": the text for a second program.
    static std::string alreadyRunningText();

    static std::filesystem::path fileIn(const std::filesystem::path& workFolder);

    GameLock(GameLock&& other) noexcept;
    GameLock& operator=(GameLock&& other) noexcept;
    GameLock(const GameLock&) = delete;
    GameLock& operator=(const GameLock&) = delete;
    ~GameLock();

private:
    explicit GameLock(std::string key) : key_(std::move(key)) {}
    void release() noexcept;

    // The lock file's path as the registry of this process knows it; empty after a move.
    std::string key_;
};

} // namespace platform
