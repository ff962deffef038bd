// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <atomic>
#include <cerrno>
#include <filesystem>

namespace platform {

// The single steps of the file operations; each can fail on its own, as on a real device.
enum class FileStep { Open, Write, Sync, Close, Rename, Read, Remove, CreateFolder };

// What a test puts between the program and the disk to fail single steps. The program itself
// never installs one: then every step costs one load of a null pointer.
class FileStepSeam {
public:
    virtual ~FileStepSeam() = default;
    // 0 when the step may go on, otherwise the error number it is to fail with. `target`: the file
    // a commit replaces or deletes, where the step is one of its own; null otherwise.
    virtual int check(FileStep step, const std::filesystem::path* target) = 0;
    // A commit replaced or deleted the file.
    virtual void wrote(const std::filesystem::path& file) = 0;
};

namespace detail {
inline std::atomic<FileStepSeam*> installedSeam{nullptr};
}

// Installs the seam (null removes it). The seam must outlive every file step taken meanwhile.
inline void installFileStepSeam(FileStepSeam* seam)
{
    detail::installedSeam.store(seam, std::memory_order_release);
}

// Whether the step is to fail; sets errno then.
inline bool stepFails(FileStep step, const std::filesystem::path* target = nullptr)
{
    FileStepSeam* seam = detail::installedSeam.load(std::memory_order_acquire);
    if (!seam)
        return false;
    const int errorNumber = seam->check(step, target);
    if (errorNumber != 0)
        errno = errorNumber;
    return errorNumber != 0;
}

inline void noteWritten(const std::filesystem::path& file)
{
    if (FileStepSeam* seam = detail::installedSeam.load(std::memory_order_acquire))
        seam->wrote(file);
}

} // namespace platform
