// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <filesystem>

// A stand-in Asian Dynasties installation with a real-size string table (30,000 strings) and
// unit data of several megabytes, and a work folder holding the carried catalogues, pictures and
// portraits, made for a benchmark run and removed at its end.
class RealSizeGame {
public:
    RealSizeGame();
    ~RealSizeGame();
    RealSizeGame(const RealSizeGame&) = delete;
    RealSizeGame& operator=(const RealSizeGame&) = delete;

    const std::filesystem::path& workFolder() const { return workFolder_; }
    const std::filesystem::path& gameFolder() const { return gameFolder_; }

private:
    void unpack(const char* item, const std::filesystem::path& folder) const;

    std::filesystem::path root_;
    std::filesystem::path workFolder_;
    std::filesystem::path gameFolder_;
};
