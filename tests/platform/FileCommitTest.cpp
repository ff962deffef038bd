// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/FileCommit.h"
#include "platform/CommitJournal.h"
#include "platform/Files.h"
#include "platform/ZipError.h"
#include "tests/support/FileFaults.h"

#include "tests/support/TempDir.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cerrno>
#include <functional>
#include <map>
#include <string>
#include <sys/stat.h>
#include <thread>
#include <vector>

namespace fs = std::filesystem;
using platform::CommitJournal;
using platform::FileCommit;
using platform::FileFaults;
using platform::FileStep;
using testsupport::TempDir;

namespace {

// Runs a commit with its n-th file step failing, no space and I/O errors by turns: whether it
// threw, and whether the fault struck at all. A commit that throws must say, in German, that
// nothing changed.
struct FaultRun {
    bool threw = false;
    bool fired = false;
};

FaultRun runWithFaultAt(long n, const std::function<FileCommit()>& commit)
{
    FaultRun run;
    FileFaults::failNth(n, n % 2 ? ENOSPC : EIO);
    try {
        commit().run();
    } catch (const platform::CommitError& error) {
        run.threw = true;
        EXPECT_TRUE(error.nothingChanged());
        EXPECT_NE(std::string(error.what()).find("nichts"), std::string::npos) << error.what();
    }
    run.fired = FileFaults::fired();
    FileFaults::disarm();
    return run;
}

// Every file of a folder with its bytes.
std::map<std::string, std::string> contents(const fs::path& folder)
{
    std::map<std::string, std::string> files;
    for (const auto& entry : fs::recursive_directory_iterator(folder))
        if (entry.is_regular_file())
            files[fs::relative(entry.path(), folder).string()] = platform::readFile(entry.path());
    return files;
}

// A work folder with the journal and a game folder with three files: one to replace with a check
// of what was read, one to replace, one to delete; and a backup to create.
class FileCommitTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        fs::create_directories(temp / "work");
        fs::create_directories(temp / "game");
        platform::writeFileAtomic(table(), "alte Tabelle");
        platform::writeFileAtomic(list(), "alte Liste");
        platform::writeFileAtomic(gone(), "weg damit");
    }
    void TearDown() override { FileFaults::disarm(); }

    fs::path journal() const { return temp / "work" / FileCommit::JournalName; }
    fs::path table() const { return temp / "game" / "table.xml"; }
    fs::path list() const { return temp / "game" / "list.xml"; }
    fs::path gone() const { return temp / "game" / "gone.xml"; }
    fs::path backup() const { return temp / "game" / "backup.xml"; }

    FileCommit commit() const
    {
        FileCommit commit(journal());
        commit.replace(table(), "neue Tabelle", "alte Tabelle", "Die Tabelle kann nicht geschrieben werden.");
        commit.replace(list(), "neue Liste");
        commit.remove(gone());
        commit.create(backup(), "Sicherung");
        return commit;
    }

    std::map<std::string, std::string> expectedAfter() const
    {
        return {{"game/table.xml", "neue Tabelle"},
                {"game/list.xml", "neue Liste"},
                {"game/backup.xml", "Sicherung"}};
    }

    TempDir temp;
};

// A failing device at any step of the commit leaves every file as before, with a German message,
// no temporary file and no journal; without a fault everything is written.
TEST_F(FileCommitTest, AFaultAtAnyStepChangesNothingAndNoFaultChangesEverything)
{
    const std::map<std::string, std::string> before = contents(temp.path());
    long struck = 0;
    for (long n = 1;; ++n) {
        SCOPED_TRACE("fault at step " + std::to_string(n));
        const auto [threw, fired] = runWithFaultAt(n, [&] { return commit(); });
        const std::map<std::string, std::string> after = contents(temp.path());
        if (!fired) {
            EXPECT_FALSE(threw);
            EXPECT_EQ(after, expectedAfter());
            break;
        }
        ++struck;
        // A fault at the journal's removal strikes after every file is in place; the journal left
        // names only files that hold their new contents (the next start removes it silently).
        std::map<std::string, std::string> files = after;
        files.erase("work/" + std::string(FileCommit::JournalName));
        EXPECT_EQ(files, threw ? before : expectedAfter());
        for (const fs::path& file : {table(), list(), gone(), backup(), journal()})
            platform::deleteFile(file);
        SetUp();
    }
    EXPECT_GT(struck, 10);
}

// Another program changed a game file since it was read, or a backup to create exists already:
// nothing at all is written, and the message names the file.
TEST_F(FileCommitTest, AFileChangedMeanwhileIsRefusedAndNothingIsWritten)
{
    platform::writeFileAtomic(table(), "von einem Editor geändert");
    platform::writeFileAtomic(backup(), "ältere Sicherung");
    const std::map<std::string, std::string> before = contents(temp.path());
    const struct {
        const char* label;
        bool changedTable;
        platform::FileRefusal::Reason reason;
        const char* why;
    } cases[] = {
        {"table changed by another program", true, platform::FileRefusal::Reason::ChangedByOtherProgram,
         "anderen Programm"},
        {"backup there already", false, platform::FileRefusal::Reason::ExistsAlready, "bereits vorhanden"}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.label);
        FileCommit commit(journal());
        commit.replace(list(), "neue Liste");
        if (c.changedTable)
            commit.replace(table(), "neue Tabelle", "alte Tabelle");
        else
            commit.create(backup(), "Sicherung");
        try {
            commit.run();
            ADD_FAILURE() << "not refused";
        } catch (const platform::CommitError& error) {
            const std::string text = error.what();
            EXPECT_EQ(error.kind(), platform::CommitError::Kind::Refused);
            EXPECT_TRUE(error.refusedFor(c.changedTable ? table() : backup(), c.reason));
            EXPECT_FALSE(error.refusedFor(list(), c.reason));
            EXPECT_NE(text.find(c.why), std::string::npos) << text;
            EXPECT_NE(text.find((c.changedTable ? table() : backup()).string()), std::string::npos) << text;
            EXPECT_NE(text.find("nichts"), std::string::npos) << text;
        }
        EXPECT_EQ(contents(temp.path()), before);
    }
}

// A game file given the very bytes it holds is checked but not written: the other file is
// written alone (no journal, no temporary, the game file not even replaced); one that another
// program changed meanwhile is still refused.
TEST_F(FileCommitTest, AFileGivenTheBytesItHoldsIsCheckedButNotWritten)
{
    struct stat before {};
    ASSERT_EQ(::stat(table().c_str(), &before), 0);
    std::vector<FileStep> steps;
    FileFaults::trace(&steps);
    FileCommit commit(journal());
    commit.replace(table(), "alte Tabelle", "alte Tabelle");
    commit.replace(list(), "neue Liste");
    commit.run();
    FileFaults::trace(nullptr);
    struct stat after {};
    ASSERT_EQ(::stat(table().c_str(), &after), 0);
    EXPECT_EQ(after.st_ino, before.st_ino);
    EXPECT_EQ(std::count(steps.begin(), steps.end(), FileStep::Rename), 1); // the list's; no journal
    EXPECT_EQ(platform::readFile(list()), "neue Liste");
    EXPECT_EQ(commit.takeWritten(table()), "alte Tabelle");
    EXPECT_FALSE(fs::exists(journal()));

    platform::writeFileAtomic(table(), "von einem Editor geändert");
    FileCommit refused(journal());
    refused.replace(table(), "alte Tabelle", "alte Tabelle");
    refused.replace(list(), "noch neuer");
    EXPECT_THROW(refused.run(), platform::CommitError);
    EXPECT_EQ(platform::readFile(list()), "neue Liste");
}

// A device that dies during the renames cannot put the files back either: the journal and the
// temporary files stay, and the next start completes the step and says so in German.
TEST_F(FileCommitTest, AStepBrokenOffDuringTheRenamesIsCompletedAtTheNextStart)
{
    // The journal's rename, the table's, then the list's.
    FileFaults::failNthOf(FileStep::Rename, 3, EIO);
    EXPECT_THROW(commit().run(), platform::CommitError);
    FileFaults::disarm();
    // The table is back as it was; the list never moved: a failure that could be undone was.
    EXPECT_EQ(platform::readFile(table()), "alte Tabelle");
    EXPECT_FALSE(fs::exists(journal()));

    // Now the device dies at that rename: the undo fails as well.
    FileFaults::failFromNthOf(FileStep::Rename, 3, EIO);
    try {
        commit().run();
        ADD_FAILURE() << "not broken off";
    } catch (const platform::CommitError& error) {
        EXPECT_EQ(error.kind(), platform::CommitError::Kind::Unfinished);
        EXPECT_FALSE(error.nothingChanged());
    }
    FileFaults::disarm();
    ASSERT_TRUE(fs::exists(journal()));
    EXPECT_EQ(platform::readFile(table()), "neue Tabelle");
    EXPECT_EQ(platform::readFile(list()), "alte Liste");
    const CommitJournal::Recovery recovery = CommitJournal::recover(journal());
    EXPECT_TRUE(recovery.found);
    EXPECT_TRUE(recovery.leftAlone.empty());
    EXPECT_FALSE(fs::exists(journal()));
    std::map<std::string, std::string> after = contents(temp.path());
    EXPECT_EQ(after, expectedAfter());
    const std::string report = CommitJournal::report(recovery);
    EXPECT_NE(report.find("abgeschlossen"), std::string::npos) << report;
}

// The journal a killed run left, made by hand: the step is completed where a file still holds its
// old contents, a file that holds the new ones is left, and one another program changed is left
// alone and named.
TEST_F(FileCommitTest, RecoveryCompletesWhatIsLeftAndLeavesForeignChangesAlone)
{
    const fs::path temporary = temp / "game" / ".list.xml.tmp-1-1000001";
    platform::writeFileAtomic(temporary, "neue Liste");
    platform::writeFileAtomic(table(), "neue Tabelle");
    platform::writeFileAtomic(gone(), "fremd geändert");
    const std::vector<CommitJournal::Entry> entries{
        {table(), CommitJournal::hashOf("alte Tabelle"), CommitJournal::hashOf("neue Tabelle"), {}},
        {list(), CommitJournal::hashOf("alte Liste"), CommitJournal::hashOf("neue Liste"), temporary},
        {gone(), CommitJournal::hashOf("weg damit"), std::nullopt, {}},
    };
    platform::writeFileAtomic(journal(), CommitJournal::format(entries));

    const CommitJournal::Recovery recovery = CommitJournal::recover(journal());
    EXPECT_EQ(recovery.completed, std::vector<fs::path>{list()});
    EXPECT_EQ(recovery.leftAlone, std::vector<fs::path>{gone()});
    EXPECT_EQ(platform::readFile(list()), "neue Liste");
    EXPECT_EQ(platform::readFile(gone()), "fremd geändert");
    EXPECT_FALSE(fs::exists(temporary));
    EXPECT_FALSE(fs::exists(journal()));
    const std::string report = CommitJournal::report(recovery);
    EXPECT_NE(report.find(list().string()), std::string::npos) << report;
    EXPECT_NE(report.find(gone().string()), std::string::npos) << report;
}

// A journal found at start whose step had not touched any target yet is dropped with its
// temporary files, and the start says nothing, as for a step killed before its journal: one cut
// off while it was written, one whose bytes changed after, and a whole one whose new contents did not all
// reach the disk before the power went (the renames wait for all of them).
TEST_F(FileCommitTest, AJournalWhoseStepHadNotBegunIsDroppedAndChangesNothing)
{
    const fs::path tableTemporary = temp / "game" / ".table.xml.tmp-1-1000001";
    const fs::path listTemporary = temp / "game" / ".list.xml.tmp-1-1000002";
    const std::string whole = CommitJournal::format({
        {table(), CommitJournal::hashOf("alte Tabelle"), CommitJournal::hashOf("neue Tabelle"),
         tableTemporary},
        {list(), CommitJournal::hashOf("alte Liste"), CommitJournal::hashOf("neue Liste"), listTemporary},
    });
    std::string changedByte = whole;
    changedByte[whole.size() / 2] ^= 0x01;
    const struct {
        const char* label;
        std::string journal;
        const char* listTemporaryHolds; // nullptr: never reached the disk
    } cases[] = {
        {"cut off", whole.substr(0, whole.size() - 20), "neue Liste"},
        {"a byte changed", changedByte, "neue Liste"},
        {"a temporary file lost", whole, nullptr},
        {"a temporary file cut off", whole, "neue Li"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.label);
        platform::writeFileAtomic(tableTemporary, "neue Tabelle");
        if (c.listTemporaryHolds)
            platform::writeFileAtomic(listTemporary, c.listTemporaryHolds);
        platform::writeFileAtomic(journal(), c.journal);

        const CommitJournal::Recovery recovery = CommitJournal::recover(journal());
        EXPECT_TRUE(recovery.nothingBegun);
        EXPECT_TRUE(recovery.completed.empty());
        EXPECT_EQ(platform::readFile(table()), "alte Tabelle");
        EXPECT_EQ(platform::readFile(list()), "alte Liste");
        EXPECT_FALSE(fs::exists(journal()));
        EXPECT_EQ(CommitJournal::report(recovery), "") << "nothing changed, nothing to tell";
        if (CommitJournal::parse(c.journal)) {
            EXPECT_FALSE(fs::exists(tableTemporary))
                << "the temporary files of a journal it could read go with it";
        }
        platform::deleteFile(tableTemporary);
        platform::deleteFile(listTemporary);
    }
}

// The files that the renames replaced are held only until the step is done.
TEST_F(FileCommitTest, NoDescriptorOutlivesTheStep)
{
    const auto openDescriptors = [] {
        return std::distance(fs::directory_iterator("/proc/self/fd"), fs::directory_iterator());
    };
    const auto before = openDescriptors();
    commit().run();
    auto after = openDescriptors();
    for (int wait = 0; wait < 500 && after != before; ++wait) {
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
        after = openDescriptors();
    }
    EXPECT_EQ(after, before);
    EXPECT_EQ(contents(temp.path()), expectedAfter());
}

// A backup of a file the commit replaces is the replaced file itself, kept under the backup's
// name; where the file keeps its bytes, the backup is a copy of them (never a second name of a
// file that may still change).
TEST_F(FileCommitTest, ABackupOfAReplacedFileIsTheReplacedFileItself)
{
    struct stat old {};
    ASSERT_EQ(::stat(table().c_str(), &old), 0);
    FileCommit replacing(journal());
    replacing.replace(table(), "neue Tabelle", "alte Tabelle");
    replacing.createFromReplaced(backup(), table());
    replacing.run();

    EXPECT_EQ(platform::readFile(table()), "neue Tabelle");
    EXPECT_EQ(platform::readFile(backup()), "alte Tabelle");
    struct stat kept {};
    ASSERT_EQ(::stat(backup().c_str(), &kept), 0);
    EXPECT_EQ(kept.st_ino, old.st_ino);
    EXPECT_EQ(kept.st_nlink, 1u);

    platform::deleteFile(backup());
    FileCommit keeping(journal());
    keeping.replace(table(), "neue Tabelle", "neue Tabelle");
    keeping.createFromReplaced(backup(), table());
    keeping.run();
    EXPECT_EQ(platform::readFile(backup()), "neue Tabelle");
    struct stat live {};
    struct stat copy {};
    ASSERT_EQ(::stat(table().c_str(), &live), 0);
    ASSERT_EQ(::stat(backup().c_str(), &copy), 0);
    EXPECT_NE(copy.st_ino, live.st_ino);
}

// The backup kept as the replaced file goes through the journal like any new file: a fault leaves
// nothing changed, and a step broken off during the renames is completed at the next start with
// the backup holding the old bytes.
TEST_F(FileCommitTest, ABackupKeptAsTheReplacedFileIsAllOrNothing)
{
    const auto backupCommit = [this] {
        FileCommit commit(journal());
        commit.replace(table(), "neue Tabelle", "alte Tabelle");
        commit.createFromReplaced(backup(), table());
        return commit;
    };
    const std::map<std::string, std::string> before = contents(temp.path());
    std::map<std::string, std::string> after = before;
    after["game/table.xml"] = "neue Tabelle";
    after["game/backup.xml"] = "alte Tabelle";
    for (long n = 1;; ++n) {
        SCOPED_TRACE("fault at step " + std::to_string(n));
        FileFaults::failNth(n, EIO);
        bool threw = false;
        try {
            backupCommit().run();
        } catch (const platform::CommitError&) {
            threw = true;
        }
        const bool fired = FileFaults::fired();
        FileFaults::disarm();
        std::map<std::string, std::string> files = contents(temp.path());
        files.erase("work/" + std::string(FileCommit::JournalName));
        EXPECT_EQ(files, threw ? before : after);
        if (!fired)
            break;
        platform::deleteFile(backup());
        platform::deleteFile(journal());
        platform::writeFileAtomic(table(), "alte Tabelle");
    }

    platform::deleteFile(backup());
    platform::writeFileAtomic(table(), "alte Tabelle");
    // The journal's rename, the table's, then the backup's; the undo fails as well.
    FileFaults::failFromNthOf(FileStep::Rename, 3, EIO);
    EXPECT_THROW(backupCommit().run(), platform::CommitError);
    FileFaults::disarm();
    EXPECT_TRUE(CommitJournal::recover(journal()).found);
    std::map<std::string, std::string> recovered = contents(temp.path());
    EXPECT_EQ(recovered, after);
}

// New folders: every fault leaves none of them and no staging folder, with a German message; no
// fault leaves all of them with every file and folder. A folder that exists is not written over.
TEST(FileCommitFolders, NewFoldersAppearWholeOrNotAtAll)
{
    TempDir temp;
    const std::vector<std::pair<fs::path, std::vector<FileCommit::NewFile>>> folders{
        {temp / "work" / "pic", {{"Back.bmp", "BM..."}, {"Nugget.bmp", std::string(100000, 'x')}}},
        {temp / "work" / "xml", {{"cfgnug.xml", "<Info/>"}, {"AD/deeper/techtreey.xml", "<techtree/>"}}},
    };
    const auto commit = [&] {
        FileCommit created;
        for (const auto& [folder, files] : folders)
            created.createFolder(folder, files, {"WC"});
        return created;
    };
    const std::map<std::string, std::string> written{{"pic/Back.bmp", "BM..."},
                                                     {"pic/Nugget.bmp", std::string(100000, 'x')},
                                                     {"xml/cfgnug.xml", "<Info/>"},
                                                     {"xml/AD/deeper/techtreey.xml", "<techtree/>"}};
    fs::create_directories(temp / "work");
    long struck = 0;
    for (long n = 1;; ++n) {
        SCOPED_TRACE("fault at step " + std::to_string(n));
        const auto [threw, fired] = runWithFaultAt(n, [&] { return commit(); });
        if (!fired) {
            EXPECT_FALSE(threw);
            EXPECT_EQ(contents(temp / "work"), written);
            EXPECT_TRUE(fs::is_directory(temp / "work" / "xml" / "WC")) << "a folder without a file";
            break;
        }
        ++struck;
        EXPECT_TRUE(threw);
        EXPECT_TRUE(fs::is_empty(temp / "work")) << "no folder, no staging folder";
        fs::remove_all(temp / "work");
        fs::create_directories(temp / "work");
    }
    EXPECT_GT(struck, 10);

    try {
        commit().run();
        ADD_FAILURE() << "an existing folder was written over";
    } catch (const platform::CommitError& error) {
        EXPECT_TRUE(error.refusedFor(temp / "work" / "pic", platform::FileRefusal::Reason::ExistsAlready));
    }
    EXPECT_EQ(contents(temp / "work"), written);
}

// Files that come one by one (an archive unpacked as it is written) are written as they come; an
// error of their source, half-way through, leaves no folder behind and reaches the caller as it is.
TEST(FileCommitFolders, AFailingSourceOfFilesLeavesNothing)
{
    TempDir temp;
    const fs::path folder = temp / "work" / "ico";
    fs::create_directories(folder.parent_path());
    FileCommit commit;
    commit.createFolder(folder, [](const FileCommit::FileSink& sink) {
        sink("a.jpg", "erstes Bild");
        sink("b.jpg", "zweites Bild");
        throw platform::ZipError("Der Eintrag »c.jpg« ist beschädigt.");
    });

    EXPECT_THROW(commit.run(), platform::ZipError);
    EXPECT_TRUE(fs::is_empty(folder.parent_path()));
}

// Names with the characters the format uses come back as they went in; a cut-off journal is none.
TEST(CommitJournal, FormatsAndParsesAnyPathAndRefusesACutOffJournal)
{
    const std::vector<CommitJournal::Entry> entries{
        {"/a\tb/c\\d\ne.xml", CommitJournal::hashOf("x"), std::nullopt, "/a\tb/.t"},
        {"/f.xml", std::nullopt, CommitJournal::hashOf(""), ""},
    };
    const std::string text = CommitJournal::format(entries);
    const auto parsed = CommitJournal::parse(text);
    ASSERT_TRUE(parsed);
    ASSERT_EQ(parsed->size(), 2u);
    EXPECT_EQ((*parsed)[0].file, entries[0].file);
    EXPECT_EQ((*parsed)[0].temporary, entries[0].temporary);
    EXPECT_EQ((*parsed)[0].oldHash, entries[0].oldHash);
    EXPECT_FALSE((*parsed)[0].newHash);
    EXPECT_FALSE((*parsed)[1].oldHash);
    EXPECT_FALSE(CommitJournal::parse(text.substr(0, text.size() - 3)));
    for (const std::size_t at : {0ul, text.size() / 2, text.size() - 2}) {
        std::string changed = text;
        changed[at] ^= 0x02;
        EXPECT_FALSE(CommitJournal::parse(changed)) << "byte " << at << " changed";
    }
    EXPECT_NE(CommitJournal::hashOf("ab"), CommitJournal::hashOf("ba"));
}

// The hash reads whole words in four lanes and the rest byte by byte: a change of one byte at any
// place of a text, in a lane, in the words after them or in the last bytes, gives another hash.
TEST(CommitJournalTest, OneChangedByteAnywhereChangesTheHash)
{
    for (const std::size_t length : {1u, 7u, 8u, 31u, 32u, 33u, 71u, 100u}) {
        std::string text(length, 'a');
        for (std::size_t index = 0; index < length; ++index)
            text[index] = static_cast<char>('a' + index % 23);
        const std::string original = CommitJournal::hashOf(text);
        for (std::size_t index = 0; index < length; ++index) {
            std::string changed = text;
            changed[index] = static_cast<char>(changed[index] ^ 0x01);
            EXPECT_NE(CommitJournal::hashOf(changed), original) << "length " << length << ", byte " << index;
        }
        EXPECT_EQ(CommitJournal::hashOf(text), original);
    }
}

} // namespace
