// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <filesystem>
#include <string>

// The script "name.bat" beside the executable that removes the program once it has ended. Under
// Linux it is a /bin/sh script: it tries to delete the executable a bounded number of times (a
// file that can never be deleted must not keep it running for ever), then deletes itself.
class SelfRemovalScript {
public:
    explicit SelfRemovalScript(std::filesystem::path executable);

    std::filesystem::path scriptPath() const;
    std::string text() const;

    // Writes the script (replacing an old one) and starts it detached. False when either failed.
    bool writeAndStart() const;

    // True for an executable where the system's package manager installs programs (below /usr,
    // but not /usr/local): such a program belongs to its package and is removed with it, never
    // by a script of its own.
    static bool isInstalledByPackage(const std::filesystem::path& executable);

    static constexpr int kMaximumTries = 100;

private:
    std::filesystem::path executable_;
};
