// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/Files.h"

#include "platform/FileCommit.h"
#include "platform/FileNameCase.h"
#include "platform/FileStepSeam.h"
#include "platform/FileSteps.h"

#include <algorithm>
#include <cerrno>
#include <csignal>
#include <cstdlib>
#include <fcntl.h>
#include <optional>
#include <set>
#include <sys/stat.h>
#include <unistd.h>
#include <vector>

namespace fs = std::filesystem;

namespace platform {

namespace {

// Closes the descriptor when the scope ends, whatever way it ends.
class Descriptor {
public:
    // Takes ownership of the descriptor; a negative value, as a failed open() returns, is never
    // closed.
    explicit Descriptor(int fd) : fd_(fd) {}
    ~Descriptor()
    {
        // Skipped after close() has set -1, so the descriptor is never closed twice.
        if (fd_ >= 0)
            ::close(fd_);
    }
    Descriptor(const Descriptor&) = delete;
    Descriptor& operator=(const Descriptor&) = delete;

    int get() const { return fd_; }
    // Closes now so that a failing close (delayed write error) can be reported.
    int close()
    {
        // After this the destructor does nothing, even when the close itself failed.
        const int result = ::close(fd_);
        fd_ = -1;
        return result;
    }

private:
    int fd_;
};

int lastError()
{
    // A failing call that left errno at 0 is reported as EIO, so a FileError never carries error
    // number 0.
    return errno != 0 ? errno : EIO;
}

bool faultAt(FileStep step)
{
    return stepFails(step);
}

bool inGroup(gid_t group)
{
    // The effective group first; otherwise the supplementary groups are searched.
    if (group == ::getegid())
        return true;
    // Called with 0, getgroups() only returns how many supplementary groups there are.
    const int count = ::getgroups(0, nullptr);
    if (count <= 0)
        return false;
    std::vector<gid_t> groups(static_cast<std::size_t>(count));
    const int found = ::getgroups(count, groups.data());
    // Only the first `found` entries are filled, which may be fewer than `count`.
    return found > 0 && std::find(groups.begin(), groups.begin() + found, group) != groups.begin() + found;
}

// The write bit that applies to this process: the owner's, the group's or everyone else's. Read
// from the mode, not asked of the kernel: a process running as root may write anything, yet a
// file or folder marked read-only is meant to stay as it is.
bool modePermitsWriting(const struct stat& info)
{
    // Only the first class that matches decides, as in POSIX: an owner without the owner's write
    // bit is refused even when the group's or everyone's bit is set.
    if (info.st_uid == ::geteuid())
        return (info.st_mode & S_IWUSR) != 0;
    if (inGroup(info.st_gid))
        return (info.st_mode & S_IWGRP) != 0;
    return (info.st_mode & S_IWOTH) != 0;
}

std::string linkTarget(const fs::path& link)
{
    std::error_code error;
    const fs::path target = fs::read_symlink(link, error);
    // An unreadable link target is shown as "?" in the message.
    return error ? std::string("?") : target.string();
}

fs::path folderOf(const fs::path& file)
{
    // A bare file name such as "a.txt" has an empty parent, which stands for the current folder.
    return file.parent_path().empty() ? fs::path(".") : file.parent_path();
}

// The checks of ensureReplaceable(), for a write or a deletion.
void checkReplaceable(const fs::path& file, FileError::Action action)
{
    struct stat info {};
    // lstat() does not follow a link, so a link is seen as a link; a missing file skips these
    // checks and only the folder is checked.
    if (::lstat(file.c_str(), &info) == 0) {
        if (S_ISLNK(info.st_mode))
            throw FileError(file, action, ELOOP,
                            "Sie ist eine symbolische Verknüpfung auf »" + linkTarget(file) +
                                "«. Durch eine Verknüpfung wird nie geschrieben");
        // Folders are not judged by their own write bit here; only the folder that holds them is.
        if (!S_ISDIR(info.st_mode) && !modePermitsWriting(info))
            throw FileError(file, action, EACCES,
                            "Die Datei ist schreibgeschützt (ihre Rechte erlauben Ihnen kein Schreiben)");
    }
    const fs::path folder = folderOf(file);
    struct stat folderInfo {};
    // A folder that cannot be examined raises nothing here; the write itself will fail later if it
    // must.
    if (::stat(folder.c_str(), &folderInfo) == 0 && S_ISDIR(folderInfo.st_mode) && !modePermitsWriting(folderInfo))
        throw FileError(file, action, EACCES,
                        "Der Ordner »" + folder.string() +
                            "«, in dem sie liegt, ist schreibgeschützt (seine Rechte erlauben Ihnen kein "
                            "Schreiben)");
}

// Depth first, entry by entry, as a shell deletes a tree: a failure leaves the rest in place.
bool removeEntry(const fs::path& path)
{
    std::error_code error;
    // symlink_status(): a link to a folder is removed as a link, never followed into the folder it
    // names.
    const fs::file_status status = fs::symlink_status(path, error);
    if (error)
        return false;
    bool complete = true;
    if (fs::is_directory(status)) {
        std::vector<fs::path> children;
        // The children are collected first so that deleting them does not disturb the directory
        // iteration.
        for (fs::directory_iterator it(path, error), end; !error && it != end; it.increment(error))
            children.push_back(it->path());
        if (error)
            return false;
        for (const fs::path& child : children)
            complete = removeEntry(child) && complete;
    }
    // A folder whose contents could not all be removed is kept, since remove() would fail on it
    // anyway.
    if (!complete || faultAt(FileStep::Remove))
        return false;
    return ::remove(path.c_str()) == 0;
}

// ".<name>.tmp-<pid>-<n>", as temporaryNameFor() makes them: the pid, or nothing for another name.
std::optional<long> leftTemporaryPid(const std::string& name)
{
    const std::size_t marker = name.rfind(".tmp-");
    // The name must start with '.' and have at least one character between that dot and the last
    // ".tmp-". Example: ".save.dat.tmp-1234-7" gives marker 9 and tail "1234-7".
    if (name.size() < 2 || name.front() != '.' || marker == std::string::npos || marker < 2)
        return std::nullopt;
    const std::string tail = name.substr(marker + 5);
    const std::size_t dash = tail.find('-');
    // Both the pid and the counter must be non-empty: "1234-" and "-7" are refused.
    if (dash == std::string::npos || dash == 0 || dash + 1 == tail.size())
        return std::nullopt;
    const auto digitsOnly = [](std::string_view text) {
        return text.find_first_not_of("0123456789") == std::string_view::npos;
    };
    // At most nine pid digits, so strtol() cannot overflow a long; in the example dash is 4 and
    // the result is 1234.
    if (!digitsOnly(tail.substr(0, dash)) || !digitsOnly(tail.substr(dash + 1)) || dash > 9)
        return std::nullopt;
    return std::strtol(tail.substr(0, dash).c_str(), nullptr, 10);
}

bool processRuns(long pid)
{
    // EPERM means the process exists but belongs to someone else; this process itself always
    // counts as running.
    return pid == ::getpid() || ::kill(static_cast<pid_t>(pid), 0) == 0 || errno == EPERM;
}

std::optional<fs::path> findCaseBlind(const fs::path& folder, const std::string& name)
{
    std::error_code error;
    std::optional<fs::path> best;
    for (fs::directory_iterator it(folder, error), end; !error && it != end; it.increment(error)) {
        fs::path candidate = it->path().filename();
        // Of several entries that differ only in case, the smallest in path order wins, so the
        // answer does not depend on directory order; an iteration error keeps the best match found
        // so far.
        if (equalsIgnoringCase(candidate.string(), name) && (!best || candidate < *best))
            best = std::move(candidate);
    }
    return best;
}

} // namespace

namespace {

// Reads the file piece by piece: `sized` first sees its size (and answers false to read nothing),
// then `take` each piece (and answers false to stop). Throws FileError.
template <typename Sized, typename Take> void readInPieces(const fs::path& file, Sized sized, Take take)
{
    // The fault seam is asked before anything is opened.
    if (faultAt(FileStep::Read))
        throw FileError(file, FileError::Action::Read, errno);
    Descriptor fd(::open(file.c_str(), O_RDONLY | O_CLOEXEC));
    if (fd.get() < 0)
        throw FileError(file, FileError::Action::Read, lastError());
    struct stat info {};
    if (::fstat(fd.get(), &info) != 0)
        throw FileError(file, FileError::Action::Read, lastError());
    if (S_ISDIR(info.st_mode))
        throw FileError(file, FileError::Action::Read, EISDIR);
    // A false from `sized` ends the read before a single byte is taken.
    if (!sized(static_cast<std::size_t>(info.st_size)))
        return;
    char buffer[65536];
    for (;;) {
        const ssize_t count = ::read(fd.get(), buffer, sizeof buffer);
        if (count < 0) {
            // A read interrupted by a signal is retried, not reported.
            if (errno == EINTR)
                continue;
            throw FileError(file, FileError::Action::Read, lastError());
        }
        // Reading goes on to end of file, so a file that grew after fstat() is still read whole.
        if (count == 0 || !take(std::string_view(buffer, static_cast<std::size_t>(count))))
            return;
    }
}

} // namespace

std::string readFile(const fs::path& file)
{
    std::string bytes;
    readInPieces(
        file,
        [&](std::size_t size) {
            // Only a hint: the loop appends whatever is actually read.
            bytes.reserve(size);
            return true;
        },
        [&](std::string_view piece) {
            bytes.append(piece);
            return true;
        });
    return bytes;
}

bool fileHolds(const fs::path& file, std::string_view bytes)
{
    bool holds = true;
    std::size_t at = 0;
    readInPieces(
        file, [&](std::size_t size) { return holds = size == bytes.size(); },
        [&](std::string_view piece) {
            // The piece must fit into what remains of `bytes` and match it there; the first
            // mismatch stops the read.
            holds = piece.size() <= bytes.size() - at && bytes.substr(at, piece.size()) == piece;
            at += piece.size();
            return holds;
        });
    // `at` catches a file that shrank after fstat(): fewer bytes read than expected means false.
    return holds && at == bytes.size();
}

void writeFileAtomic(const fs::path& file, std::string_view bytes)
{
    FileCommit commit;
    commit.replaceWithView(file, bytes);
    try {
        // All the steps of the replacement, from the temporary file to the rename, are carried out
        // by FileCommit.
        commit.run();
    } catch (const CommitError& error) {
        // The cause that the commit carries is thrown again, so callers see the same FileError as
        // for a single step.
        if (error.cause())
            throw *error.cause();
        // A failure without a cause becomes EIO with the commit's own message.
        throw FileError(file, FileError::Action::Write, EIO, error.what());
    }
}

void ensureReplaceable(const fs::path& file)
{
    checkReplaceable(file, FileError::Action::Write);
}

void removeFile(const fs::path& file)
{
    checkReplaceable(file, FileError::Action::Delete);
    // A missing file passes checkReplaceable() and then fails here with the error of unlink().
    if (faultAt(FileStep::Remove) || ::unlink(file.c_str()) != 0)
        throw FileError(file, FileError::Action::Delete, lastError());
}

bool copyFile(const fs::path& from, const fs::path& to)
{
    try {
        // The whole source is held in memory and goes through the same atomic replacement as any
        // write.
        writeFileAtomic(to, readFile(from));
        return true;
    } catch (const FileError&) {
        return false;
    }
}

bool deleteFile(const fs::path& file)
{
    std::error_code error;
    const fs::file_status status = fs::symlink_status(file, error);
    // symlink_status(): a link is deleted itself, while a folder, even one reached through a link,
    // is refused.
    if (error || !fs::exists(status) || fs::is_directory(status))
        return false;
    return !faultAt(FileStep::Remove) && ::unlink(file.c_str()) == 0;
}

bool deleteTree(const fs::path& path)
{
    std::error_code error;
    // Nothing there, not even a dangling link, counts as false.
    if (!fs::exists(fs::symlink_status(path, error)))
        return false;
    return removeEntry(path);
}

bool deleteEmptyFolder(const fs::path& folder)
{
    std::error_code error;
    // A link to a folder is not a folder under symlink_status(), so it is never removed here.
    if (!fs::is_directory(fs::symlink_status(folder, error)))
        return false;
    // rmdir() fails on a folder that still holds entries, which keeps its contents.
    return !faultAt(FileStep::Remove) && ::rmdir(folder.c_str()) == 0;
}

void createFolders(const fs::path& folder)
{
    std::error_code error;
    // An existing folder returns before the fault seam is asked.
    if (fs::is_directory(folder, error))
        return;
    if (faultAt(FileStep::CreateFolder))
        throw FileError(folder, FileError::Action::CreateFolder, errno);
    error.clear();
    fs::create_directories(folder, error);
    // create_directories() may report success without leaving a folder there; that case becomes
    // ENOTDIR.
    if (!error && !fs::is_directory(folder, error))
        error = std::make_error_code(std::errc::not_a_directory);
    if (error)
        throw FileError(folder, FileError::Action::CreateFolder, error.value());
}

void renamePath(const fs::path& from, const fs::path& to)
{
    // The error is reported against the destination, as a failed write.
    if (faultAt(FileStep::Rename) || ::rename(from.c_str(), to.c_str()) != 0)
        throw FileError(to, FileError::Action::Write, lastError());
}

bool pathExists(const fs::path& path) noexcept
{
    std::error_code error;
    return fs::exists(fs::symlink_status(path, error));
}

bool isRegularFile(const fs::path& path) noexcept
{
    std::error_code error;
    return fs::is_regular_file(path, error);
}

std::optional<FileVersion> fileVersion(const fs::path& file) noexcept
{
    struct stat info {};
    if (::stat(file.c_str(), &info) != 0 || !S_ISREG(info.st_mode))
        return std::nullopt;
    // Example: 2 seconds and 5 nanoseconds give 2000000005.
    return FileVersion{static_cast<std::int64_t>(info.st_mtim.tv_sec) * 1'000'000'000 + info.st_mtim.tv_nsec,
                       static_cast<std::uintmax_t>(info.st_size), static_cast<std::uintmax_t>(info.st_ino)};
}

bool isFolder(const fs::path& path) noexcept
{
    std::error_code error;
    return fs::is_directory(path, error);
}

bool isLeftTemporaryName(const std::string& name)
{
    return leftTemporaryPid(name).has_value();
}

int removeLeftTemporaries(const fs::path& folder, bool recursive)
{
    // A list folder may be a symbolic link to a folder elsewhere: it is cleaned as well. Each
    // folder is visited once, so that links in a circle end, and without recursion, so that a
    // deep tree cannot exhaust the stack.
    int removed = 0;
    std::set<std::pair<dev_t, ino_t>> visited;
    std::vector<fs::path> pending{folder};
    while (!pending.empty()) {
        const fs::path current = std::move(pending.back());
        pending.pop_back();
        struct stat info {};
        // stat() follows links, so a linked folder is entered; the pair of device and inode stops
        // a folder from being visited twice.
        if (::stat(current.c_str(), &info) != 0 || !S_ISDIR(info.st_mode) ||
            !visited.insert({info.st_dev, info.st_ino}).second)
            continue;
        std::error_code error;
        for (fs::directory_iterator it(current, error), end; !error && it != end; it.increment(error)) {
            const fs::path entry = it->path();
            std::error_code kindError;
            // status() follows links, so a link to a folder is queued like a folder.
            const fs::file_status status = it->status(kindError);
            if (kindError)
                continue;
            if (fs::is_directory(status)) {
                if (recursive)
                    pending.push_back(entry);
                continue;
            }
            const auto pid = leftTemporaryPid(entry.filename().string());
            // A temporary file of a program that still runs is still being written.
            if (pid && fs::is_regular_file(it->symlink_status(kindError)) && !kindError && !processRuns(*pid) &&
                deleteFile(entry))
                ++removed;
        }
    }
    return removed;
}

fs::path resolveCaseBlind(const fs::path& root, const fs::path& relative)
{
    fs::path result = root;
    bool searching = true;
    // Each segment is looked up once; an exact match always beats a case-blind one.
    for (const fs::path& segment : relative) {
        fs::path exact = result / segment;
        std::error_code error;
        // An empty segment, as a trailing slash gives, is kept as it stands.
        if (!searching || segment.empty() || fs::exists(fs::symlink_status(exact, error))) {
            result = std::move(exact);
            continue;
        }
        if (auto match = findCaseBlind(result, segment.string())) {
            result /= *match;
        } else {
            result = std::move(exact);
            // Once a segment is missing, nothing below it can exist, so the remaining segments are
            // appended as given.
            searching = false;
        }
    }
    return result;
}

} // namespace platform
