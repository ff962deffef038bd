// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/FileSteps.h"

#include "platform/FileStepSeam.h"

#include <algorithm>
#include <atomic>
#include <cerrno>
#include <fcntl.h>
#include <string>
#include <system_error>
#include <thread>
#include <unistd.h>

namespace fs = std::filesystem;

namespace platform {

// The name sits in the target's own folder, so a later rename stays on one file system. The
// leading dot hides it, and the pid and the atomic counter keep names apart across processes and
// threads. Example: "/d/list.txt" in pid 42 on the third call gives "/d/.list.txt.tmp-42-2".
fs::path temporaryNameFor(const fs::path& target)
{
    static std::atomic<unsigned> counter{0};
    return target.parent_path() / ("." + target.filename().string() + ".tmp-" + std::to_string(::getpid()) +
                                   "-" + std::to_string(counter++));
}

bool writeAll(int fd, std::string_view bytes)
{
    // An injected failure first writes half the bytes, so tests meet a partly written file. errno
    // is saved because that write may overwrite it.
    if (stepFails(FileStep::Write)) {
        // A failing device takes part of the bytes before it gives up.
        const int errorNumber = errno;
        [[maybe_unused]] const ssize_t part = ::write(fd, bytes.data(), bytes.size() / 2);
        errno = errorNumber;
        return false;
    }
    // write may take fewer bytes than asked, so the loop goes on until all are written. EINTR is
    // retried; any other error returns false with errno left as write set it.
    while (!bytes.empty()) {
        const ssize_t written = ::write(fd, bytes.data(), bytes.size());
        if (written < 0) {
            if (errno == EINTR)
                continue;
            return false;
        }
        bytes.remove_prefix(static_cast<size_t>(written));
    }
    return true;
}

namespace {

// More waiting syncs than this add nothing to what the file system commits at once.
constexpr std::size_t SyncingThreads = 8;

int syncOne(int fd)
{
    // An fsync that fails without setting errno reports EIO, so 0 always means success.
    return ::fsync(fd) == 0 ? 0 : (errno != 0 ? errno : EIO);
}

} // namespace

// Returns one error number per fd, in the same order, with 0 for success. The work is spread over
// at most eight threads, the calling one included.
std::vector<int> syncSideBySide(const std::vector<int>& fds)
{
    std::vector<int> errors(fds.size(), 0);
    const std::size_t threads = std::min(SyncingThreads, fds.size());
    // With zero or one fd, no thread is started.
    if (threads <= 1) {
        for (std::size_t index = 0; index < fds.size(); ++index)
            errors[index] = syncOne(fds[index]);
        return errors;
    }
    std::atomic<std::size_t> next{0};
    const auto work = [&] {
        // Each thread claims the next index atomically, so each fd is synced once and each slot of
        // `errors` is written by one thread only.
        for (std::size_t index = next++; index < fds.size(); index = next++)
            errors[index] = syncOne(fds[index]);
    };
    std::vector<std::thread> helpers;
    try {
        for (std::size_t count = 1; count < threads; ++count)
            helpers.emplace_back(work);
    } catch (const std::system_error&) {
        // No thread to spare: the files are synced all the same, by fewer at a time.
    }
    // The calling thread works too, so every fd is synced even when no helper could start.
    work();
    for (std::thread& helper : helpers)
        helper.join();
    return errors;
}

// An empty path stands for the current folder. A failure to open or sync is ignored.
void syncFolder(const fs::path& folder)
{
    const int fd = ::open(folder.empty() ? "." : folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd >= 0) {
        ::fsync(fd);
        ::close(fd);
    }
}

void syncFolders(const std::vector<fs::path>& folders)
{
    std::vector<int> fds;
    for (const fs::path& folder : folders) {
        const int fd = ::open(folder.empty() ? "." : folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
        if (fd >= 0)
            fds.push_back(fd);
    }
    // The per-folder results are dropped, and folders that could not be opened are skipped.
    syncSideBySide(fds);
    for (const int fd : fds)
        ::close(fd);
}

} // namespace platform
