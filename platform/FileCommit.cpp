#include "platform/FileCommit.h"

#include "platform/CommitJournal.h"
#include "platform/FileFaults.h"
#include "platform/FileSteps.h"
#include "platform/Files.h"

#include <algorithm>
#include <cerrno>
#include <iterator>
#include <fcntl.h>
#include <set>
#include <thread>
#include <utility>
#include <sys/stat.h>
#include <unistd.h>

namespace fs = std::filesystem;

namespace platform {

namespace {

int lastError()
{
    return errno != 0 ? errno : EIO;
}

bool faultAt(FileStep step)
{
    const int errorNumber = FileFaults::check(step);
    if (errorNumber != 0)
        errno = errorNumber;
    return errorNumber != 0;
}

bool faultAt(FileStep step, const fs::path& target)
{
    const int errorNumber = FileFaults::checkFile(step, target);
    if (errorNumber != 0)
        errno = errorNumber;
    return errorNumber != 0;
}

// A file written but not yet synced: its descriptor stays open until it is. Closes it, should
// the step end otherwise.
class UnsyncedFile {
public:
    UnsyncedFile(int fd, fs::path target) : fd_(fd), target_(std::move(target)) {}
    UnsyncedFile(UnsyncedFile&& other) noexcept : fd_(std::exchange(other.fd_, -1)), target_(std::move(other.target_)) {}
    UnsyncedFile& operator=(UnsyncedFile&&) = delete;
    ~UnsyncedFile()
    {
        if (fd_ >= 0)
            ::close(fd_);
    }

    // Throws FileError naming the target.
    void syncAndClose()
    {
        if (faultAt(FileStep::Sync) || ::fsync(fd_) != 0)
            fail();
        if (faultAt(FileStep::Close)) {
            const int errorNumber = errno;
            ::close(std::exchange(fd_, -1));
            errno = errorNumber;
            fail();
        }
        if (::close(std::exchange(fd_, -1)) != 0)
            fail();
    }

private:
    [[noreturn]] void fail() const { throw FileError(target_, FileError::Action::Write, lastError()); }

    int fd_;
    fs::path target_;
};

// Writes the bytes and starts their way to the device at once, without waiting: the files of a
// commit are written out side by side and then synced one after the other, and the later syncs
// find their bytes already on the way. Throws FileError naming the target.
void writeAndStartWriteBack(int fd, const fs::path& target, std::string_view bytes)
{
    if (!writeAll(fd, bytes))
        throw FileError(target, FileError::Action::Write, lastError());
    ::sync_file_range(fd, 0, 0, SYNC_FILE_RANGE_WRITE);
}

// The new contents beside the target, with the target's permissions, not yet synced. Throws
// FileError; nothing is left behind then.
UnsyncedFile writeTemporary(const fs::path& target, std::string_view bytes, fs::path& name)
{
    if (faultAt(FileStep::Open, target))
        throw FileError(target, FileError::Action::Write, lastError());
    int fd = -1;
    for (int attempt = 0; attempt < 100 && fd < 0; ++attempt) {
        name = temporaryNameFor(target);
        fd = ::open(name.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
        if (fd < 0 && errno != EEXIST)
            break;
    }
    if (fd < 0) {
        name.clear();
        throw FileError(target, FileError::Action::Write, lastError());
    }
    UnsyncedFile file(fd, target);
    try {
        struct stat old {};
        if (::stat(target.c_str(), &old) == 0 && S_ISREG(old.st_mode) && ::fchmod(fd, old.st_mode & 07777) != 0)
            throw FileError(target, FileError::Action::Write, lastError());
        writeAndStartWriteBack(fd, target, bytes);
    } catch (const FileError&) {
        ::unlink(name.c_str());
        name.clear();
        throw;
    }
    return file;
}

// The journal is written at its own name: one cut off by a kill lacks its closing line and
// check sum, and a start that finds it knows that no target was touched yet.
UnsyncedFile writeJournalFile(const fs::path& journal, std::string_view text)
{
    if (faultAt(FileStep::Open))
        throw FileError(journal, FileError::Action::Write, lastError());
    const int fd = ::open(journal.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0666);
    if (fd < 0)
        throw FileError(journal, FileError::Action::Write, lastError());
    UnsyncedFile file(fd, journal);
    writeAndStartWriteBack(fd, journal, text);
    return file;
}

// Files replaced by a rename are held open until the step is done and then let go on a thread of
// their own: the last close of a replaced file of megabytes frees its pages and blocks, which
// takes as long as writing a good part of it, and nothing in the step needs to wait for that.
void releaseInBackground(std::vector<int> held) noexcept
{
    if (held.empty())
        return;
    try {
        std::thread([held] {
            for (const int fd : held)
                ::close(fd);
        }).detach();
        return;
    } catch (const std::exception&) {
    }
    for (const int fd : held)
        ::close(fd);
}

template <typename Bytes>
std::optional<std::string> hashOrNothing(const std::optional<Bytes>& bytes)
{
    return bytes ? std::optional<std::string>(CommitJournal::hashOf(*bytes)) : std::nullopt;
}

std::string changedByOtherProgram(const fs::path& file)
{
    return "Die Datei »" + file.string() +
           "« wurde von einem anderen Programm geändert, seit Trovalis sie gelesen hat. Damit nichts davon "
           "verloren geht, wurde nichts geschrieben; bitte öffnen Sie die Liste erneut.";
}

} // namespace

FileCommit::FileCommit(fs::path journalFile) : journalFile_(std::move(journalFile)) {}

FileCommit::~FileCommit()
{
    releaseInBackground(std::move(held_));
}

void FileCommit::replace(const fs::path& file, std::string bytes, std::optional<std::string_view> readBytes,
                         std::string failure)
{
    Entry entry;
    entry.file = file;
    entry.bytes = std::move(bytes);
    entry.failure = std::move(failure);
    if (readBytes) {
        entry.expect = Entry::Expect::Bytes;
        entry.expected = *readBytes;
    }
    entries_.push_back(std::move(entry));
}

void FileCommit::remove(const fs::path& file, std::optional<std::string_view> readBytes, std::string failure)
{
    Entry entry;
    entry.file = file;
    entry.failure = failure.empty() ? "Die Datei »" + file.string() + "« konnte nicht gelöscht werden." : failure;
    if (readBytes) {
        entry.expect = Entry::Expect::Bytes;
        entry.expected = *readBytes;
    }
    entries_.push_back(std::move(entry));
}

void FileCommit::create(const fs::path& file, std::string bytes)
{
    Entry entry;
    entry.file = file;
    entry.bytes = std::move(bytes);
    entry.expect = Entry::Expect::Absent;
    entries_.push_back(std::move(entry));
}

void FileCommit::run()
{
    if (entries_.empty())
        return;
    // One file fails as writeFileAtomic() fails; for several, the message says that none changed.
    const auto nothingChanged = [this](const std::string& text) {
        return entries_.size() == 1 || text.find("nichts wurde geändert") != std::string::npos
                   ? text
                   : text + " Es wurde nichts geändert.";
    };
    checkTargets();
    setAsideUnchanged();
    if (entries_.empty())
        return;
    try {
        stage();
    } catch (const CommitError&) {
        discardStaged();
        throw;
    } catch (const std::exception& error) {
        discardStaged();
        throw CommitError(nothingChanged(error.what()));
    }
    swapIn();
    finish();
}

// Every target is looked at before anything is staged: a refusal writes nothing at all, and names
// every file that refused, not only the first.
void FileCommit::checkTargets()
{
    std::string refusals;
    for (Entry& entry : entries_) {
        try {
            ensureReplaceable(entry.file);
            entry.old.reset();
            const bool exists = pathExists(entry.file);
            bool fits = true;
            if (entry.expect == Entry::Expect::Bytes) {
                // Compared where it lies: the expected bytes are then also the old ones.
                fits = exists && fileHolds(entry.file, entry.expected);
                entry.old = entry.expected;
            } else if (exists) {
                entry.readOld = readFile(entry.file);
                entry.old = entry.readOld;
                fits = entry.expect == Entry::Expect::Anything;
            }
            if (!fits)
                throw CommitError(changedByOtherProgram(entry.file));
        } catch (const std::exception& error) {
            refusals += (refusals.empty() ? "" : "\n\n") + failureText(entry, error);
        }
    }
    if (refusals.empty())
        return;
    if (entries_.size() > 1 && refusals.find("nichts wurde geändert") == std::string::npos)
        refusals += " Es wurde nichts geändert.";
    throw CommitError(refusals);
}

std::string FileCommit::failureText(const Entry& entry, const std::exception& error)
{
    return entry.failure.empty() ? std::string(error.what()) : entry.failure + " " + error.what();
}

// Every new content and the journal are written first, then synced: the device writes them side
// by side, and the file system commits them together. Nothing is renamed before all are synced,
// so a journal found at start either is cut off or can be completed where a target moved.
void FileCommit::stage()
{
    const auto failure = [this](const Entry& entry, const FileError& error) {
        return CommitError(entries_.size() == 1 ? failureText(entry, error)
                                                : failureText(entry, error) + " Es wurde nichts geändert.");
    };
    std::vector<std::pair<const Entry*, UnsyncedFile>> written;
    for (Entry& entry : entries_) {
        try {
            if (entry.bytes)
                written.emplace_back(&entry, writeTemporary(entry.file, *entry.bytes, entry.temporary));
        } catch (const FileError& error) {
            throw failure(entry, error);
        }
    }
    // One file needs no journal: its rename alone is all or nothing.
    if (entries_.size() > 1) {
        journalWritten_ = true;
        written.emplace_back(nullptr, writeJournalFile(journalFile_, journalText()));
    }
    for (auto& [entry, file] : written) {
        try {
            file.syncAndClose();
        } catch (const FileError& error) {
            if (!entry)
                throw;
            throw failure(*entry, error);
        }
    }
    if (journalWritten_)
        syncFolder(journalFile_.parent_path());
}

std::string FileCommit::journalText() const
{
    std::vector<CommitJournal::Entry> journal;
    for (const Entry& entry : entries_)
        journal.push_back({entry.file, hashOrNothing(entry.old), hashOrNothing(entry.bytes), entry.temporary});
    return CommitJournal::format(journal);
}

// The journal goes first: without it, the temporary files are mere leftovers.
void FileCommit::discardStaged() noexcept
{
    if (journalWritten_) {
        ::unlink(journalFile_.c_str());
        journalWritten_ = false;
    }
    removeTemporaries();
}

void FileCommit::swapIn()
{
    Entry* current = nullptr;
    try {
        for (Entry& entry : entries_) {
            current = &entry;
            if (entry.bytes) {
                holdReplaced(entry);
                if (faultAt(FileStep::Rename, entry.file) || ::rename(entry.temporary.c_str(), entry.file.c_str()) != 0)
                    throw FileError(entry.file, FileError::Action::Write, lastError());
                entry.temporary.clear();
                FileFaults::wrote(entry.file);
            } else if (entry.old) {
                if (faultAt(FileStep::Remove, entry.file) || ::unlink(entry.file.c_str()) != 0)
                    throw FileError(entry.file, FileError::Action::Write, lastError());
                FileFaults::wrote(entry.file);
            }
            entry.done = true;
        }
    } catch (const std::exception& failure) {
        rollBack(current ? failureText(*current, failure) : std::string(failure.what()));
    }
}

// Puts back, last first, what was already swapped in; the files are then as before and the
// journal goes. Should that fail too, the journal and the remaining temporary files stay: the
// next start completes the step, so that the files fit together again.
void FileCommit::rollBack(const std::string& failure)
{
    try {
        for (auto entry = entries_.rbegin(); entry != entries_.rend(); ++entry) {
            if (!entry->done)
                continue;
            if (entry->old)
                writeFileAtomic(entry->file, *entry->old);
            else if (!deleteFile(entry->file))
                throw FileError(entry->file, FileError::Action::Write, lastError());
            entry->done = false;
        }
    } catch (const std::exception& restoreFailure) {
        throw CommitError(failure +
                          "\n\nDie bereits geschriebenen Dateien konnten nicht zurückgesetzt werden (" +
                          restoreFailure.what() +
                          "). Trovalis schließt den Schreibvorgang beim nächsten Start ab.");
    }
    removeTemporaries();
    if (journalWritten_) {
        deleteFile(journalFile_);
        throw CommitError(failure + " Es wurde nichts geändert.");
    }
    throw CommitError(failure);
}

void FileCommit::removeTemporaries() noexcept
{
    for (Entry& entry : entries_) {
        if (!entry.temporary.empty())
            ::unlink(entry.temporary.c_str());
        entry.temporary.clear();
    }
}

// A file that is to hold the very bytes it holds (a save that left the texts of the string table
// as they were) has been checked like the others, and is not written: rewriting megabytes to put
// back the same bytes would cost a write, a sync and a rename, and a journal besides.
void FileCommit::setAsideUnchanged()
{
    const auto changes = [](const Entry& entry) {
        return entry.expect != Entry::Expect::Bytes || !entry.bytes || *entry.bytes != entry.expected;
    };
    const auto unchanged = std::stable_partition(entries_.begin(), entries_.end(), changes);
    std::move(unchanged, entries_.end(), std::back_inserter(unchanged_));
    entries_.erase(unchanged, entries_.end());
}

std::string FileCommit::takeWritten(const fs::path& file)
{
    for (std::vector<Entry>* entries : {&entries_, &unchanged_}) {
        for (Entry& entry : *entries) {
            if (entry.file == file && entry.bytes)
                return std::exchange(*entry.bytes, std::string());
        }
    }
    return {};
}

// The renames are made durable before the journal that could redo them goes.
void FileCommit::finish()
{
    std::set<fs::path> folders;
    for (const Entry& entry : entries_)
        folders.insert(entry.file.parent_path());
    for (const fs::path& folder : folders)
        syncFolder(folder);
    if (journalWritten_) {
        deleteFile(journalFile_);
        syncFolder(journalFile_.parent_path());
        journalWritten_ = false;
    }
    for (Entry& entry : entries_)
        entry.done = false;
}

void FileCommit::holdReplaced(const Entry& entry)
{
    if (!entry.old)
        return;
    const int fd = ::open(entry.file.c_str(), O_PATH | O_NOFOLLOW | O_CLOEXEC);
    if (fd >= 0)
        held_.push_back(fd);
}

} // namespace platform
