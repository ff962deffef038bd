// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/FileCommit.h"

#include "platform/CommitJournal.h"
#include "platform/FileStepSeam.h"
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
    return stepFails(step);
}

bool faultAt(FileStep step, const fs::path& target)
{
    return stepFails(step, &target);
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

    int fd() const { return fd_; }

    // Once the file has been synced (syncError: 0, or the error number of its sync). Throws
    // FileError naming the target.
    void closeSynced(int syncError)
    {
        if (faultAt(FileStep::Sync))
            fail();
        if (syncError != 0) {
            errno = syncError;
            fail();
        }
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

// A file of a staging folder, under its own name: the folder is the program's alone until it is
// renamed into place. Messages name the file where it is to go.
UnsyncedFile writeStagedFile(const fs::path& staged, const fs::path& target, std::string_view bytes)
{
    if (faultAt(FileStep::Open))
        throw FileError(target, FileError::Action::Write, lastError());
    const int fd = ::open(staged.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
    if (fd < 0)
        throw FileError(target, FileError::Action::Write, lastError());
    UnsyncedFile file(fd, target);
    writeAndStartWriteBack(fd, target, bytes);
    return file;
}

// Syncs the files side by side, then closes them in their order. Throws FileError.
void syncAndClose(std::vector<UnsyncedFile>& files)
{
    std::vector<int> fds;
    for (const UnsyncedFile& file : files)
        fds.push_back(file.fd());
    const std::vector<int> syncErrors = syncSideBySide(fds);
    for (std::size_t index = 0; index < files.size(); ++index)
        files[index].closeSynced(syncErrors[index]);
}

// The folder and every folder between it and `top`, which holds them.
void addFolderUpTo(const fs::path& folder, const fs::path& top, std::set<fs::path>& folders)
{
    for (fs::path current = folder; current != top && current.has_relative_path();
         current = current.parent_path()) {
        if (!folders.insert(current).second)
            return;
    }
}

// The file that a commit replaces, kept as the temporary file of the target: a hard link beside
// it, held open so that its bytes are synced with the others' (they may not be on disk yet).
// Nothing where the file system has no hard links. Throws FileError.
std::optional<UnsyncedFile> linkTemporary(const fs::path& kept, const fs::path& target, fs::path& name)
{
    if (faultAt(FileStep::Open, target))
        throw FileError(target, FileError::Action::Write, lastError());
    const int fd = ::open(kept.c_str(), O_RDONLY | O_NOFOLLOW | O_CLOEXEC);
    if (fd < 0)
        throw FileError(kept, FileError::Action::Read, lastError());
    UnsyncedFile file(fd, target);
    for (int attempt = 0; attempt < 100; ++attempt) {
        name = temporaryNameFor(target);
        if (::link(kept.c_str(), name.c_str()) == 0)
            return file;
        if (errno != EEXIST)
            break;
    }
    const int error = lastError();
    name.clear();
    if (error == EPERM || error == EMLINK || error == ENOTSUP || error == EOPNOTSUPP || error == EXDEV)
        return std::nullopt;
    throw FileError(target, FileError::Action::Write, error);
}

// A temporary file that cannot be created beside the target: the folder is the cause.
FileError temporaryFailure(const fs::path& file, int errorNumber)
{
    if (errorNumber != EACCES && errorNumber != EPERM && errorNumber != EROFS)
        return FileError(file, FileError::Action::Write, errorNumber);
    const fs::path folder = file.parent_path().empty() ? fs::path(".") : file.parent_path();
    return FileError(file, FileError::Action::Write, errorNumber,
                     "Im Ordner »" + folder.string() + "« kann keine Datei angelegt werden (" +
                         FileError::reason(errorNumber) + ")");
}

// The new contents beside the target, with the target's permissions, not yet synced. Throws
// FileError; nothing is left behind then.
UnsyncedFile writeTemporary(const fs::path& target, std::string_view bytes, fs::path& name)
{
    if (faultAt(FileStep::Open, target))
        throw temporaryFailure(target, lastError());
    int fd = -1;
    for (int attempt = 0; attempt < 100 && fd < 0; ++attempt) {
        name = temporaryNameFor(target);
        fd = ::open(name.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
        if (fd < 0 && errno != EEXIST)
            break;
    }
    if (fd < 0) {
        name.clear();
        throw temporaryFailure(target, lastError());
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

// The journal is staged like every other file and renamed into place once it is synced: a start
// finds it whole or not at all (a temporary one left by a kill is swept as any other), and one
// that is whole names temporary files that are whole as well.
void putJournalInPlace(const fs::path& temporary, const fs::path& journal)
{
    if (faultAt(FileStep::Rename) || ::rename(temporary.c_str(), journal.c_str()) != 0)
        throw FileError(journal, FileError::Action::Write, lastError());
    syncFolder(journal.parent_path());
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

std::string changedByOtherProgram(const fs::path& file)
{
    return "Die Datei »" + file.string() +
           "« wurde von einem anderen Programm geändert, seit Trovalis sie gelesen hat. Damit nichts davon "
           "verloren geht, wurde nichts geschrieben. Versuchen Sie es erneut: Trovalis liest die Datei dann "
           "neu.";
}

std::string existsAlready(const fs::path& file)
{
    return "Die Datei »" + file.string() + "« ist bereits vorhanden; sie wird nicht überschrieben.";
}

std::string withFailure(const std::string& failure, const std::string& what)
{
    return failure.empty() ? what : failure + " " + what;
}

} // namespace

FileCommit::FileCommit(fs::path journalFile) : journalFile_(std::move(journalFile)) {}

FileCommit::~FileCommit()
{
    releaseInBackground(std::move(held_));
}

std::optional<std::string_view> FileCommit::Entry::old() const
{
    if (!existed)
        return std::nullopt;
    if (expect == Expect::Bytes)
        return expected;
    if (readOld)
        return std::string_view(*readOld);
    return std::nullopt;
}

FileCommit::Entry& FileCommit::add(const fs::path& file, std::string failure)
{
    Entry& entry = entries_.emplace_back();
    entry.file = file;
    entry.failure = std::move(failure);
    return entry;
}

void FileCommit::replace(const fs::path& file, std::string bytes, std::optional<std::string_view> readBytes,
                         std::string failure)
{
    Entry& entry = add(file, std::move(failure));
    entry.owned = std::move(bytes);
    if (readBytes) {
        entry.expect = Entry::Expect::Bytes;
        entry.expected = *readBytes;
    }
}

void FileCommit::replaceWithView(const fs::path& file, std::string_view bytes)
{
    add(file, {}).borrowed = bytes;
}

void FileCommit::remove(const fs::path& file, std::optional<std::string_view> readBytes, std::string failure)
{
    Entry& entry =
        add(file, failure.empty() ? "Die Datei »" + file.string() + "« konnte nicht gelöscht werden."
                                  : std::move(failure));
    entry.deletes = true;
    if (readBytes) {
        entry.expect = Entry::Expect::Bytes;
        entry.expected = *readBytes;
    }
}

void FileCommit::create(const fs::path& file, std::string bytes, std::string failure)
{
    Entry& entry = add(file, std::move(failure));
    entry.owned = std::move(bytes);
    entry.expect = Entry::Expect::Absent;
}

void FileCommit::createFromReplaced(const fs::path& file, const fs::path& replaced, std::string failure)
{
    const auto source = std::find_if(entries_.begin(), entries_.end(), [&](const Entry& entry) {
        return entry.file == replaced && !entry.deletes && entry.expect == Entry::Expect::Bytes;
    });
    if (source == entries_.end())
        throw std::logic_error(
            "FileCommit: createFromReplaced() needs the replaced file with its read bytes");
    const std::string_view bytes = source->expected;
    Entry& entry = add(file, std::move(failure));
    entry.borrowed = bytes;
    entry.expect = Entry::Expect::Absent;
    entry.keeps = replaced;
}

void FileCommit::createFolder(const fs::path& folder, std::vector<NewFile> files,
                              std::vector<fs::path> folders)
{
    createFolder(
        folder,
        [files = std::move(files)](const FileSink& sink) {
            for (const NewFile& file : files)
                sink(file.relativePath, file.bytes);
        },
        std::move(folders));
}

void FileCommit::createFolder(const fs::path& folder, std::function<void(const FileSink&)> produce,
                              std::vector<fs::path> folders)
{
    newFolders_.push_back({folder, std::move(produce), std::move(folders)});
}

fs::path FileCommit::stagingFolderFor(const fs::path& folder)
{
    return folder.parent_path() / ("." + folder.filename().string() + ".staging");
}

CommitOutcome FileCommit::run()
{
    if (!newFolders_.empty())
        return runNewFolders();
    if (journalFile_.empty() && needsJournal())
        throw std::logic_error("FileCommit: a commit of several files needs a journal");
    checkTargets();
    setAsideUnchanged();
    if (entries_.empty())
        return CommitOutcome::NothingChanged;
    try {
        stage();
    } catch (const FileError& error) {
        discardStaged();
        throw CommitError::notWritten(error.what(), error);
    } catch (const CommitError&) {
        discardStaged();
        throw;
    } catch (const std::exception& error) {
        discardStaged();
        throw CommitError::notWritten(error.what(), std::nullopt);
    }
    swapIn();
    finish();
    return CommitOutcome::Written;
}

// Every target is looked at before anything is staged: a refusal writes nothing at all, and names
// every file that refused, not only the first.
void FileCommit::checkTargets()
{
    std::vector<FileRefusal> refusals;
    for (Entry& entry : entries_) {
        try {
            checkTarget(entry);
        } catch (const FileError& error) {
            refusals.push_back({entry.file, FileRefusal::Reason::NotReplaceable,
                                withFailure(entry.failure, error.what()), error});
            continue;
        }
        if (entry.expect == Entry::Expect::Absent && entry.existed)
            refusals.push_back({entry.file, FileRefusal::Reason::ExistsAlready,
                                withFailure(entry.failure, existsAlready(entry.file)), std::nullopt});
        if (entry.expect == Entry::Expect::Bytes && !entry.fits)
            refusals.push_back({entry.file, FileRefusal::Reason::ChangedByOtherProgram,
                                withFailure(entry.failure, changedByOtherProgram(entry.file)), std::nullopt});
    }
    if (!refusals.empty())
        throw CommitError::refused(std::move(refusals), entries_.size());
}

// Throws FileError when the file must not be replaced or cannot be read for the journal.
void FileCommit::checkTarget(Entry& entry)
{
    ensureReplaceable(entry.file);
    entry.existed = pathExists(entry.file);
    entry.readOld.reset();
    // Compared where it lies: the expected bytes are then also the old ones.
    entry.fits =
        entry.expect != Entry::Expect::Bytes || (entry.existed && fileHolds(entry.file, entry.expected));
    // A journal and a roll-back need the old bytes; a commit of one file needs neither.
    if (entry.existed && entry.expect == Entry::Expect::Anything && needsJournal())
        entry.readOld = readFile(entry.file);
}

// Every new content and the journal are written first, then synced side by side: the device
// writes them together, and the file system commits them together. Nothing is renamed before all
// are synced, so a journal found at start names only whole files.
void FileCommit::stage()
{
    std::vector<std::pair<const Entry*, UnsyncedFile>> written;
    for (Entry& entry : entries_) {
        try {
            if (entry.deletes)
                continue;
            std::optional<UnsyncedFile> linked =
                entry.keeps && replacedHere(*entry.keeps)
                    ? linkTemporary(*entry.keeps, entry.file, entry.temporary)
                    : std::nullopt;
            written.emplace_back(&entry, linked ? std::move(*linked)
                                                : writeTemporary(entry.file, entry.bytes(), entry.temporary));
        } catch (const FileError& error) {
            throw CommitError::notWritten(withFailure(entry.failure, error.what()), error);
        }
    }
    // One file needs no journal: its rename alone is all or nothing.
    if (needsJournal())
        written.emplace_back(nullptr, writeTemporary(journalFile_, journalText(), journalTemporary_));
    std::vector<int> fds;
    for (const auto& staged : written)
        fds.push_back(staged.second.fd());
    const std::vector<int> syncErrors = syncSideBySide(fds);
    for (std::size_t index = 0; index < written.size(); ++index) {
        auto& [entry, file] = written[index];
        try {
            file.closeSynced(syncErrors[index]);
        } catch (const FileError& error) {
            if (!entry)
                throw;
            throw CommitError::notWritten(withFailure(entry->failure, error.what()), error);
        }
    }
    if (needsJournal()) {
        putJournalInPlace(journalTemporary_, journalFile_);
        journalTemporary_.clear();
        journalWritten_ = true;
    }
}

// Whether the commit gives the file new bytes (a file that is to keep its bytes is set aside).
bool FileCommit::replacedHere(const fs::path& file) const
{
    return std::any_of(entries_.begin(), entries_.end(), [&](const Entry& entry) {
        return entry.file == file && !entry.deletes && !entry.keeps;
    });
}

std::string FileCommit::journalText() const
{
    std::vector<CommitJournal::Entry> journal;
    for (const Entry& entry : entries_) {
        const std::optional<std::string_view> old = entry.old();
        journal.push_back({entry.file, old ? std::optional(CommitJournal::hashOf(*old)) : std::nullopt,
                           entry.deletes ? std::nullopt : std::optional(CommitJournal::hashOf(entry.bytes())),
                           entry.temporary});
    }
    return CommitJournal::format(journal);
}

// The journal goes first: without it, the temporary files are mere leftovers.
void FileCommit::discardStaged() noexcept
{
    if (!journalTemporary_.empty()) {
        ::unlink(journalTemporary_.c_str());
        journalTemporary_.clear();
    }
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
            if (!entry.deletes) {
                holdReplaced(entry);
                if (faultAt(FileStep::Rename, entry.file) || ::rename(entry.temporary.c_str(), entry.file.c_str()) != 0)
                    throw FileError(entry.file, FileError::Action::Write, lastError());
                entry.temporary.clear();
                noteWritten(entry.file);
            } else if (entry.existed) {
                if (faultAt(FileStep::Remove, entry.file) || ::unlink(entry.file.c_str()) != 0)
                    throw FileError(entry.file, FileError::Action::Write, lastError());
                noteWritten(entry.file);
            }
            entry.done = true;
        }
    } catch (const FileError& failure) {
        rollBack(current ? withFailure(current->failure, failure.what()) : std::string(failure.what()),
                 failure);
    }
}

// Puts back, last first, what was already swapped in; the files are then as before and the
// journal goes. Should that fail too, the journal and the remaining temporary files stay: the
// next start completes the step, so that the files fit together again.
void FileCommit::rollBack(const std::string& failure, std::optional<FileError> cause)
{
    try {
        for (auto entry = entries_.rbegin(); entry != entries_.rend(); ++entry) {
            if (!entry->done)
                continue;
            if (const std::optional<std::string_view> old = entry->old())
                writeFileAtomic(entry->file, *old);
            else if (!deleteFile(entry->file))
                throw FileError(entry->file, FileError::Action::Write, lastError());
            entry->done = false;
        }
    } catch (const std::exception& restoreFailure) {
        throw CommitError::unfinished(failure, restoreFailure.what());
    }
    removeTemporaries();
    if (journalWritten_) {
        deleteFile(journalFile_);
        journalWritten_ = false;
    }
    throw CommitError::notWritten(failure, std::move(cause));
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
        return entry.expect != Entry::Expect::Bytes || entry.deletes || entry.bytes() != entry.expected;
    };
    const auto unchanged = std::stable_partition(entries_.begin(), entries_.end(), changes);
    std::move(unchanged, entries_.end(), std::back_inserter(unchanged_));
    entries_.erase(unchanged, entries_.end());
}

std::string FileCommit::takeWritten(const fs::path& file)
{
    for (std::vector<Entry>* entries : {&entries_, &unchanged_}) {
        for (Entry& entry : *entries) {
            if (entry.file != file || entry.deletes)
                continue;
            if (entry.borrowed)
                return std::string(*entry.borrowed);
            return std::exchange(entry.owned, std::string());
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
    syncFolders(std::vector<fs::path>(folders.begin(), folders.end()));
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
    if (!entry.existed)
        return;
    const int fd = ::open(entry.file.c_str(), O_PATH | O_NOFOLLOW | O_CLOEXEC);
    if (fd >= 0)
        held_.push_back(fd);
}

CommitOutcome FileCommit::runNewFolders()
{
    if (!entries_.empty())
        throw std::logic_error("FileCommit: new folders and files go into commits of their own");
    checkNewFolders();
    try {
        stageNewFolders();
    } catch (const FileError& error) {
        discardStagedFolders();
        throw CommitError::notWritten(error.what(), error);
    } catch (...) {
        discardStagedFolders();
        throw;
    }
    renameNewFolders();
    return CommitOutcome::Written;
}

void FileCommit::checkNewFolders() const
{
    std::vector<FileRefusal> refusals;
    for (const NewFolder& created : newFolders_) {
        if (pathExists(created.folder))
            refusals.push_back({created.folder, FileRefusal::Reason::ExistsAlready,
                                "Der Ordner »" + created.folder.string() +
                                    "« ist bereits vorhanden; er wird nicht überschrieben.",
                                std::nullopt});
    }
    if (!refusals.empty())
        throw CommitError::refused(std::move(refusals), newFolders_.size());
}

// Every file of every new folder is written as it comes (its way to the device begun at once),
// then all are synced side by side, then the folders that hold them: a staging folder is renamed
// into place only with every byte below it on disk.
void FileCommit::stageNewFolders()
{
    std::vector<UnsyncedFile> written;
    std::set<fs::path> folders;
    for (const NewFolder& created : newFolders_) {
        const fs::path staging = stagingFolderFor(created.folder);
        deleteTree(staging);
        createFolders(staging);
        folders.insert(staging);
        for (const fs::path& folder : created.folders) {
            createFolders(staging / folder);
            addFolderUpTo(staging / folder, staging, folders);
        }
        created.produce([&](const fs::path& relativePath, std::string_view bytes) {
            const fs::path staged = staging / relativePath;
            if (!folders.count(staged.parent_path())) {
                createFolders(staged.parent_path());
                addFolderUpTo(staged.parent_path(), staging, folders);
            }
            written.push_back(writeStagedFile(staged, created.folder / relativePath, bytes));
        });
    }
    syncAndClose(written);
    syncFolders(std::vector<fs::path>(folders.begin(), folders.end()));
}

void FileCommit::discardStagedFolders() noexcept
{
    for (const NewFolder& created : newFolders_)
        deleteTree(stagingFolderFor(created.folder));
}

// A folder already in place when a later rename fails was new: it goes again, so that the commit
// leaves all of its folders or none.
void FileCommit::renameNewFolders()
{
    std::set<fs::path> parents;
    for (std::size_t index = 0; index < newFolders_.size(); ++index) {
        const NewFolder& created = newFolders_[index];
        if (faultAt(FileStep::Rename, created.folder) ||
            ::rename(stagingFolderFor(created.folder).c_str(), created.folder.c_str()) != 0) {
            const FileError error(created.folder, FileError::Action::Write, lastError());
            for (std::size_t done = 0; done < index; ++done)
                deleteTree(newFolders_[done].folder);
            discardStagedFolders();
            throw CommitError::notWritten(error.what(), error);
        }
        noteWritten(created.folder);
        parents.insert(created.folder.parent_path());
    }
    syncFolders(std::vector<fs::path>(parents.begin(), parents.end()));
}

} // namespace platform
