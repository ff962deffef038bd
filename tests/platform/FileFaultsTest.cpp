// SPDX-License-Identifier: GPL-3.0-or-later
#include "tests/support/FileFaults.h"
#include "platform/Files.h"
#include "platform/ZipArchive.h"

#include "tests/support/TempDir.h"

#include <gtest/gtest.h>

#include <cerrno>
#include <set>
#include <string>
#include <unistd.h>

namespace fs = std::filesystem;
using platform::FileError;
using platform::FileFaults;
using platform::FileStep;
using platform::ScopedFileFault;
using testsupport::TempDir;

namespace {

// Collects the names of the direct entries of a folder, not its subfolders, so comparing two such
// sets before and after an operation reveals any file left behind or removed.
std::set<std::string> namesIn(const fs::path& folder)
{
    std::set<std::string> names;
    for (const auto& entry : fs::directory_iterator(folder))
        names.insert(entry.path().filename().string());
    return names;
}

// One parameter of the write test: the step made to fail, the errno value injected there, and the
// German text the FileError message must contain.
struct StepCase {
    FileStep step;
    int errorNumber;
    const char* germanReason;
};

// GoogleTest calls this to print a parameter in failure output, giving the step name and the errno
// value instead of raw bytes.
void PrintTo(const StepCase& failure, std::ostream* out)
{
    *out << FileFaults::name(failure.step) << " " << failure.errorNumber;
}

// The steps of a whole-file write in the order they happen, each failing on its own.
long stepNumber(FileStep step)
{
    // Gives the position a step takes within one writeFileAtomic call, and this position is passed
    // to ScopedFileFault; for example Sync maps to 3. Every other step maps to 0.
    switch (step) {
    case FileStep::Open:
        return 1;
    case FileStep::Write:
        return 2;
    case FileStep::Sync:
        return 3;
    case FileStep::Close:
        return 4;
    case FileStep::Rename:
        return 5;
    default:
        return 0;
    }
}

class AtomicWriteStepFailure : public testing::TestWithParam<StepCase> {};

// Whatever step of the write fails, the old file stays byte for byte, no temporary file is left
// and the error names the file and the German reason.
TEST_P(AtomicWriteStepFailure, LeavesTheTargetAndNoTemporaryFile)
{
    const StepCase& failure = GetParam();
    TempDir dir;
    const fs::path target = dir / "table.xml";
    platform::writeFileAtomic(target, "the old content");
    const std::set<std::string> before = namesIn(dir.path());

    try {
        // The fault object lives only inside the try block, so it is gone, even when the exception
        // unwinds, before readFile and namesIn check the result; readFile counts as a step too and
        // could otherwise be made to fail.
        ScopedFileFault fault(stepNumber(failure.step), failure.errorNumber);
        // The new content is large and differs from the old, so any partly written or wrongly
        // renamed file would show up in the byte-for-byte check below.
        platform::writeFileAtomic(target, std::string(100000, 'x'));
        // Reached only when writeFileAtomic returned normally, which counts as a failure of this
        // case.
        ADD_FAILURE() << "no FileError";
    } catch (const FileError& error) {
        EXPECT_EQ(error.errorNumber(), failure.errorNumber);
        const std::string text = error.what();
        EXPECT_NE(text.find(target.string()), std::string::npos) << text;
        EXPECT_NE(text.find(failure.germanReason), std::string::npos) << text;
    }
    EXPECT_EQ(platform::readFile(target), "the old content");
    EXPECT_EQ(namesIn(dir.path()), before);
}

INSTANTIATE_TEST_SUITE_P(Steps, AtomicWriteStepFailure,
                         testing::Values(StepCase{FileStep::Open, EACCES, "Keine Berechtigung"},
                                         StepCase{FileStep::Write, ENOSPC, "Kein Speicherplatz"},
                                         StepCase{FileStep::Sync, EIO, "Ein-/Ausgabefehler"},
                                         StepCase{FileStep::Sync, ENOSPC, "Kein Speicherplatz"},
                                         StepCase{FileStep::Close, EIO, "Ein-/Ausgabefehler"},
                                         StepCase{FileStep::Rename, EACCES, "Keine Berechtigung"}),
                         [](const testing::TestParamInfo<StepCase>& info) {
                             // Test names must be unique, so the errno value is appended to the
                             // step name; the two Sync cases differ only by it.
                             std::string name(FileFaults::name(info.param.step));
                             name += "_" + std::to_string(info.param.errorNumber);
                             return name;
                         });

TEST(FileFaults, AWriteAsksEveryStepAndTheCountIsExact)
{
    TempDir dir;
    {
        // A step number far beyond the count never fires, so the write succeeds and steps()
        // reports exactly how many file operations it asked about.
        ScopedFileFault fault(1000, EIO);
        platform::writeFileAtomic(dir / "a.xml", "bytes");
        EXPECT_EQ(FileFaults::steps(), 5) << "open, write, fsync, close, rename";
        EXPECT_FALSE(FileFaults::fired());
    }
    {
        // Fails the third operation, fsync, after the temporary file has already been written; the
        // check after the block shows the earlier content survived.
        ScopedFileFault fault(3, EIO);
        EXPECT_THROW(platform::writeFileAtomic(dir / "a.xml", "other"), FileError);
        EXPECT_TRUE(FileFaults::fired());
        EXPECT_EQ(FileFaults::firedStep(), FileStep::Sync);
    }
    EXPECT_EQ(platform::readFile(dir / "a.xml"), "bytes");
}

TEST(FileFaults, ReadCopyRemoveAndFolderFailWhereTold)
{
    TempDir dir;
    platform::writeFileAtomic(dir / "from.xml", "source");
    platform::writeFileAtomic(dir / "to.xml", "target");
    {
        ScopedFileFault fault(1, EIO);
        EXPECT_THROW(platform::readFile(dir / "from.xml"), FileError);
    }
    // Each pass fails a different one of the copy's first six operations; copyFile reports this by
    // returning false rather than throwing, and the target keeps its old text every time.
    for (long n = 1; n <= 6; ++n) {
        ScopedFileFault fault(n, ENOSPC);
        EXPECT_FALSE(platform::copyFile(dir / "from.xml", dir / "to.xml")) << n;
        EXPECT_EQ(platform::readFile(dir / "to.xml"), "target") << n;
    }
    {
        ScopedFileFault fault(1, EACCES);
        EXPECT_FALSE(platform::deleteFile(dir / "to.xml"));
        EXPECT_TRUE(fs::exists(dir / "to.xml"));
    }
    {
        ScopedFileFault fault(1, EACCES);
        EXPECT_THROW(platform::createFolders(dir / "new" / "folder"), FileError);
        EXPECT_FALSE(fs::exists(dir / "new"));
    }
    {
        ScopedFileFault fault(1, EACCES);
        EXPECT_THROW(platform::renamePath(dir / "from.xml", dir / "moved.xml"), FileError);
        EXPECT_TRUE(fs::exists(dir / "from.xml"));
    }
    // Only the two original files may remain: no temporary, moved or newly created entry.
    EXPECT_EQ(namesIn(dir.path()), (std::set<std::string>{"from.xml", "to.xml"}));
}

TEST(FileFaults, ATreeDeleteThatFailsHalfWayReportsItAndKeepsTheRest)
{
    TempDir dir;
    for (const char* file : {"tree/a.xml", "tree/b.xml", "tree/sub/c.xml"}) {
        fs::create_directories((dir / file).parent_path());
        platform::writeFileAtomic(dir / file, "x");
    }
    {
        // Failing the second operation stops the delete partway; once the fault scope ends, a
        // second call removes whatever the first one left.
        ScopedFileFault fault(2, EIO);
        EXPECT_FALSE(platform::deleteTree(dir / "tree"));
    }
    EXPECT_TRUE(fs::is_directory(dir / "tree"));
    EXPECT_TRUE(platform::deleteTree(dir / "tree"));
    EXPECT_FALSE(fs::exists(dir / "tree"));
}

TEST(FileFaults, AnArchiveThatCannotBeOpenedIsAZipError)
{
    TempDir dir;
    platform::writeFileAtomic(dir / "a.zip", "not read anyway");
    // This fault stays active to the end of the test, so the first operation of extractZip fails
    // and the error surfaces as a ZipError carrying the German I/O message.
    ScopedFileFault fault(1, EIO);
    try {
        platform::extractZip(dir / "a.zip", dir / "out");
        ADD_FAILURE() << "no error";
    } catch (const platform::ZipError& error) {
        EXPECT_NE(std::string(error.what()).find("Ein-/Ausgabefehler"), std::string::npos);
    }
}

TEST(LeftTemporaries, OnlyTemporariesOfEndedProcessesAreRemoved)
{
    TempDir dir;
    fs::create_directories(dir / "data" / "sub");
    const std::string ownPid = std::to_string(::getpid());
    // Each of these names must survive. Some lack the leading dot or the .tmp- part, one has a
    // non-numeric process id, one carries this still-running process's own id, and one has no
    // number after the id.
    const std::set<std::string> kept{
        "stringtable.xml", ".hidden", "a.tmp-1-2", ".a.xml.tmp-x-1", ".a.xml.tmp-" + ownPid + "-0",
        ".a.xml.tmp-12-"};
    for (const std::string& name : kept)
        platform::writeFileAtomic(dir / "data" / name, "keep");
    // The test relies on no running process having these ids, so these files count as left behind
    // by ended processes.
    for (const char* name : {".stringtable.xml.tmp-999999999-1", ".nuggets.xml.tmp-999999998-0"})
        platform::writeFileAtomic(dir / "data" / name, "left behind");
    platform::writeFileAtomic(dir / "data" / "sub" / ".x.xml.tmp-999999999-3", "left behind");

    // Without recursion only the two top-level temporaries go and sub is left alone; the recursive
    // call then finds the one inside sub, and a missing folder yields 0 instead of an error.
    EXPECT_EQ(platform::removeLeftTemporaries(dir / "data", false), 2);
    std::set<std::string> expected = kept;
    expected.insert("sub");
    EXPECT_EQ(namesIn(dir / "data"), expected);
    EXPECT_EQ(platform::removeLeftTemporaries(dir / "data", true), 1);
    EXPECT_TRUE(fs::is_empty(dir / "data" / "sub"));
    EXPECT_EQ(platform::removeLeftTemporaries(dir / "missing", true), 0);
}

TEST(NoThrowChecks, ALoopOfLinksIsNeitherFileNorFolder)
{
    TempDir dir;
    // A link pointing to itself cannot be resolved, so the type checks must return false rather
    // than throw, while the link entry itself still counts as existing.
    fs::create_symlink(dir / "loop", dir / "loop");
    EXPECT_FALSE(platform::isRegularFile(dir / "loop"));
    EXPECT_FALSE(platform::isFolder(dir / "loop"));
    EXPECT_TRUE(platform::pathExists(dir / "loop"));
    EXPECT_FALSE(platform::pathExists(dir / "none"));
    EXPECT_THROW(platform::readFile(dir / "loop"), FileError);
}

} // namespace
