// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "platform/ZipError.h"

#include <filesystem>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

typedef struct zip zip_t;

namespace platform {

// Reads a ZIP archive, from a file or from bytes in memory (the carried archives need no file of
// their own). Every entry is checked when the archive is opened: an entry that would land outside
// the folder it is unpacked into (a ".." segment, an absolute path or drive, a symbolic link)
// refuses the whole archive, so that nothing of it is written. Throws ZipError, whose German
// message names the archive (and the entry).
class ZipReader {
public:
    struct File {
        std::filesystem::path relativePath; // with '/' between the folders
        std::string bytes;
    };

    explicit ZipReader(const std::filesystem::path& archive);
    // `bytes` must stay valid while the reader lives; `name` names the archive in messages.
    ZipReader(std::string_view bytes, std::string name);
    ~ZipReader();
    ZipReader(const ZipReader&) = delete;
    ZipReader& operator=(const ZipReader&) = delete;

    std::size_t fileCount() const;
    // The archive's folder entries, below the folder it is unpacked into.
    std::vector<std::filesystem::path> folders() const;
    // Every file in the archive's order.
    std::vector<File> readFiles() const;
    // Every file in the archive's order, handed to `take` one at a time: the bytes are valid only
    // during the call, so that an archive of megabytes is never held unpacked as a whole.
    void readEach(const std::function<void(const std::filesystem::path&, std::string_view)>& take) const;

private:
    struct Entry {
        unsigned long long index;
        std::string name; // as stored, for messages
        std::filesystem::path relativePath;
        bool isFolder;
    };

    void checkEntries();
    Entry checkedEntry(unsigned long long index) const;
    // Reads the entry into `bytes`, whose memory is used again from file to file.
    void read(const Entry& entry, std::string& bytes) const;
    ZipError entryError(const std::string& name, const std::string& what) const;

    std::string name_;
    zip_t* archive_ = nullptr;
    std::vector<Entry> entries_;
};

} // namespace platform
