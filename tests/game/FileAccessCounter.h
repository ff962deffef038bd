// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <filesystem>
#include <map>
#include <string>

namespace gametest {

// Watches one folder (inotify) and counts, per file name, how often a file was opened and how
// often it was replaced by a rename (how the program writes every file) or written in place.
class FileAccessCounter {
public:
    struct Counts {
        int opens = 0;
        int writes = 0;
    };

    explicit FileAccessCounter(const std::filesystem::path& folder);
    ~FileAccessCounter();
    FileAccessCounter(const FileAccessCounter&) = delete;
    FileAccessCounter& operator=(const FileAccessCounter&) = delete;

    // What happened to the file since the counter was made.
    Counts counts(const std::string& fileName);

private:
    void drain();

    int fd_ = -1;
    std::map<std::string, Counts> counts_;
};

} // namespace gametest
