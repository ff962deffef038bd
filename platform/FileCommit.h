// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "platform/CommitOutcome.h"

#include <filesystem>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace platform {

// The one way the program writes a file: one file or several that belong together (a list, the
// game's string table, its tech tree), all or nothing:
//   1. every target passes ensureReplaceable() and still holds the bytes the caller read from it
//      (another program may have changed it meanwhile: then nothing is written);
//   2. every new content goes to a temporary file beside its target (a target that already holds
//      its new bytes, as checked in 1, is left as it is);
//   3. for several files, a journal in the work folder names each target, the hashes of its old
//      and new contents and its temporary file; the temporary files and the journal are synced,
//      and the journal goes into place by a rename of its own;
//   4. the temporary files are renamed over their targets (files to delete are deleted), and each
//      folder is synced;
//   5. the journal goes.
// The files that the renames replaced are let go of on a thread of their own when the commit
// ends: freeing a file of megabytes takes a while, and nothing needs to wait for it.
// A commit of one file needs no journal (its rename is all or nothing) and writes none.
// A failure before step 4 leaves every file untouched. A failure during step 4 puts the replaced
// files back (reverse order); should even that fail, the journal stays and the next start
// finishes the step (CommitJournal::recover). A kill at any moment leaves the old files and no
// journal, or a journal with every new content on disk, which the next start completes.
//
//     FileCommit commit(workFolder / FileCommit::JournalName);
//     commit.replace(table, newTableBytes, tableBytesAsRead);
//     commit.replace(list, newListBytes, listBytesAsRead);
//     commit.run();
class FileCommit {
public:
    // The journal's file name in the work folder.
    static constexpr const char* JournalName = "Trovalis-Schreibvorgang.journal";

    // A commit of one file, which needs no journal.
    FileCommit() = default;
    // A commit of any number of files, with its journal at that path.
    explicit FileCommit(std::filesystem::path journalFile);
    ~FileCommit();
    FileCommit(FileCommit&&) noexcept = default;
    FileCommit(const FileCommit&) = delete;
    FileCommit& operator=(const FileCommit&) = delete;

    // The file is to hold `bytes`. With `readBytes`, the commit refuses when the file no longer
    // holds them (FileRefusal::Reason::ChangedByOtherProgram); without, whatever it holds is
    // replaced. `readBytes` is not copied (a string table is megabytes): it must stay valid until
    // run() returns. `failure` opens the message should writing this file fail ("Die
    // Stringtabelle des Spiels kann nicht geschrieben werden.").
    void replace(const std::filesystem::path& file, std::string bytes,
                 std::optional<std::string_view> readBytes = std::nullopt, std::string failure = {});
    // The same for bytes the caller keeps: they must stay valid until run() returns.
    void replaceWithView(const std::filesystem::path& file, std::string_view bytes);
    // The file is to be gone (nothing happens when it is already). `readBytes` as for replace().
    void remove(const std::filesystem::path& file, std::optional<std::string_view> readBytes = std::nullopt,
                std::string failure = {});
    // The file is to hold `bytes` and must not exist yet (FileRefusal::Reason::ExistsAlready).
    void create(const std::filesystem::path& file, std::string bytes, std::string failure = {});

    // The file is to hold the bytes that `replaced` holds now, and must not exist yet (a backup);
    // `replaced` was given to replace() with the bytes read from it. Where the commit does replace
    // it, the replaced file itself stays under the new name (a hard link) instead of a copy of its
    // bytes being written: a backup of megabytes costs no write. Where the file system has no hard
    // links, or `replaced` keeps its bytes, the bytes are written.
    void createFromReplaced(const std::filesystem::path& file, const std::filesystem::path& replaced,
                            std::string failure = {});

    // One file of a new folder: its path below the folder and its bytes.
    struct NewFile {
        std::filesystem::path relativePath;
        std::string bytes;
    };
    // The folder, which must not exist yet (FileRefusal::Reason::ExistsAlready), is to hold these
    // files and folders (paths below it). Its files are written into a staging folder beside it
    // (stagingFolderFor), synced side by side with those of every other new folder of the commit,
    // and the staging folders are renamed into place: the new folders appear whole or not at all,
    // without a journal, as a folder appears by one rename. A commit takes new folders or files,
    // not both.
    void createFolder(const std::filesystem::path& folder, std::vector<NewFile> files,
                      std::vector<std::filesystem::path> folders = {});
    // Takes one file of a new folder: its path below the folder and its bytes, written at once
    // (they need not outlive the call).
    using FileSink = std::function<void(const std::filesystem::path& relativePath, std::string_view bytes)>;
    // The same with the files from `produce`, which the commit calls once while it runs, with the
    // sink for them: files of megabytes need not all be held at once. What `produce` throws ends
    // the commit as a failure would, with nothing written, and is thrown on as it is.
    void createFolder(const std::filesystem::path& folder, std::function<void(const FileSink&)> produce,
                      std::vector<std::filesystem::path> folders = {});
    // ".<name>.staging" beside the folder; one that a killed run left is replaced.
    static std::filesystem::path stagingFolderFor(const std::filesystem::path& folder);

    bool empty() const { return entries_.empty() && newFolders_.empty(); }

    // Writes everything or nothing, and says which it was. Throws CommitError (its kind and
    // refusals say what happened; its message is German and names the files).
    CommitOutcome run();
    // After run(): the bytes the file was given, handed over (empty for a file not given any), so
    // that a caller keeping what it wrote needs no copy of its own. A file given the bytes it
    // already held is not written at all; its bytes come back all the same.
    std::string takeWritten(const std::filesystem::path& file);

private:
    struct Entry {
        std::filesystem::path file;
        bool deletes = false;
        std::string owned;
        std::optional<std::string_view> borrowed; // the caller's bytes instead of `owned`
        enum class Expect { Anything, Bytes, Absent } expect = Expect::Anything;
        std::string_view expected;
        bool existed = false;
        // Whether the file holds what was expected of it (checked at run()).
        bool fits = true;
        // The file's bytes when it was read here (nothing was expected of it, and a journal or a
        // roll-back needs them).
        std::optional<std::string> readOld;
        std::filesystem::path temporary;
        // createFromReplaced(): the file whose present bytes this one is to hold.
        std::optional<std::filesystem::path> keeps;
        std::string failure;
        bool done = false;

        std::string_view bytes() const { return borrowed ? *borrowed : std::string_view(owned); }
        // What the file held at run(), where it existed and is known; nothing otherwise.
        std::optional<std::string_view> old() const;
    };

    struct NewFolder {
        std::filesystem::path folder;
        std::function<void(const FileSink&)> produce;
        std::vector<std::filesystem::path> folders;
    };

    Entry& add(const std::filesystem::path& file, std::string failure);
    CommitOutcome runNewFolders();
    void checkNewFolders() const;
    void stageNewFolders();
    void discardStagedFolders() noexcept;
    void renameNewFolders();
    bool needsJournal() const { return entries_.size() > 1; }
    void checkTargets();
    void checkTarget(Entry& entry);
    void setAsideUnchanged();
    void stage();
    bool replacedHere(const std::filesystem::path& file) const;
    std::string journalText() const;
    void discardStaged() noexcept;
    void swapIn();
    void holdReplaced(const Entry& entry);
    [[noreturn]] void rollBack(const std::string& failure, std::optional<FileError> cause);
    void removeTemporaries() noexcept;
    void finish();

    std::filesystem::path journalFile_;
    std::vector<Entry> entries_;
    // Entries whose file already holds their bytes: checked, not written.
    std::vector<Entry> unchanged_;
    // The journal's temporary file until it is renamed into place; then journalWritten_.
    std::filesystem::path journalTemporary_;
    bool journalWritten_ = false;
    std::vector<NewFolder> newFolders_;
    // The files that the renames replaced, held open: see releaseInBackground().
    std::vector<int> held_;
};

} // namespace platform
