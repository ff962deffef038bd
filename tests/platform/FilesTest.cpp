// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/Files.h"

#include "tests/support/TempDir.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <functional>
#include <set>
#include <unistd.h>
#include <vector>

namespace fs = std::filesystem;
using platform::FileError;
using testsupport::TempDir;

namespace {

void put(const fs::path& file, std::string_view bytes)
{
    fs::create_directories(file.parent_path());
    platform::writeFileAtomic(file, bytes);
}

std::set<std::string> namesIn(const fs::path& folder)
{
    std::set<std::string> names;
    for (const auto& entry : fs::directory_iterator(folder))
        names.insert(entry.path().filename().string());
    return names;
}

} // namespace

TEST(ReadFile, ReturnsEveryByte)
{
    TempDir dir;
    const std::string bytes("<a>\r\n\0\xEF\xBB\xBF</a>", 14);
    put(dir / "f.xml", bytes);
    EXPECT_EQ(platform::readFile(dir / "f.xml"), bytes);
}

TEST(ReadFile, MissingFileAndFolderThrowWithGermanMessage)
{
    TempDir dir;
    fs::create_directory(dir / "folder");
    try {
        platform::readFile(dir / "missing.xml");
        FAIL() << "no FileError";
    } catch (const FileError& error) {
        EXPECT_EQ(error.errorNumber(), ENOENT);
        EXPECT_EQ(std::string(error.what()), "Die Datei »" + (dir / "missing.xml").string() +
                                                 "« konnte nicht gelesen werden: Datei nicht gefunden");
    }
    EXPECT_THROW(platform::readFile(dir / "folder"), FileError);
}

// Compared in pieces of 64 KiB: a difference in the last byte of a later piece counts as much as
// one in the first, and a file that is only longer or shorter does not hold the bytes.
TEST(FileHolds, TellsTheExactBytesFromAnyOtherContents)
{
    TempDir dir;
    std::string bytes(200000, 'x');
    for (std::size_t at = 0; at < bytes.size(); at += 7)
        bytes[at] = static_cast<char>('a' + at % 26);
    put(dir / "f.xml", bytes);
    EXPECT_TRUE(platform::fileHolds(dir / "f.xml", bytes));
    struct Case {
        const char* what;
        std::string other;
    };
    std::string lastChanged = bytes;
    lastChanged.back() = '!';
    std::string firstChanged = bytes;
    firstChanged.front() = '!';
    const std::vector<Case> cases = {
        {"last byte differs", lastChanged},
        {"first byte differs", firstChanged},
        {"one byte shorter", bytes.substr(0, bytes.size() - 1)},
        {"one byte longer", bytes + "x"},
        {"empty", ""},
    };
    for (const Case& c : cases)
        EXPECT_FALSE(platform::fileHolds(dir / "f.xml", c.other)) << c.what;
    put(dir / "empty.xml", "");
    EXPECT_TRUE(platform::fileHolds(dir / "empty.xml", ""));
    EXPECT_THROW(platform::fileHolds(dir / "missing.xml", ""), FileError);
}

TEST(FileErrorMessage, NamesFileActionAndGermanReason)
{
    struct Case {
        FileError::Action action;
        int errorNumber;
        std::string expected;
    };
    const Case cases[] = {
        {FileError::Action::Write, EACCES,
         "Die Datei »/x/a.xml« konnte nicht geschrieben werden: Keine Berechtigung"},
        {FileError::Action::Write, ENOSPC,
         "Die Datei »/x/a.xml« konnte nicht geschrieben werden: Kein Speicherplatz"},
        {FileError::Action::Read, ENOENT,
         "Die Datei »/x/a.xml« konnte nicht gelesen werden: Datei nicht gefunden"},
        {FileError::Action::CreateFolder, EACCES,
         "Der Ordner »/x/a.xml« konnte nicht angelegt werden: Keine Berechtigung"},
        {FileError::Action::Read, EBADF,
         "Die Datei »/x/a.xml« konnte nicht gelesen werden: " + std::string(std::strerror(EBADF))},
    };
    for (const Case& c : cases)
        EXPECT_EQ(std::string(FileError("/x/a.xml", c.action, c.errorNumber).what()), c.expected);
}

TEST(WriteFileAtomic, CreatesAndReplacesWholeFile)
{
    TempDir dir;
    const fs::path file = dir / "list.xml";
    put(file, "a much longer old content");
    // A second name for the old file: a file rewritten in place would change under it too.
    fs::create_hard_link(file, dir / "old-link");

    platform::writeFileAtomic(file, "new");

    EXPECT_EQ(platform::readFile(file), "new");
    EXPECT_EQ(platform::readFile(dir / "old-link"), "a much longer old content");
    EXPECT_EQ(namesIn(dir.path()), (std::set<std::string>{"list.xml", "old-link"}));
}

TEST(WriteFileAtomic, KeepsPermissionsOfReplacedFile)
{
    TempDir dir;
    const fs::path file = dir / "a.xml";
    put(file, "old");
    fs::permissions(file, fs::perms::owner_read | fs::perms::owner_write | fs::perms::group_read);
    platform::writeFileAtomic(file, "new");
    EXPECT_EQ(fs::status(file).permissions() & fs::perms::all,
              fs::perms::owner_read | fs::perms::owner_write | fs::perms::group_read);
}

struct WriteFailure {
    const char* name;
    // Prepares the folder and returns the path to write.
    std::function<fs::path(const TempDir&)> setUp;
    int expectedError;
};

void PrintTo(const WriteFailure& failure, std::ostream* out)
{
    *out << failure.name;
}

class WriteFileAtomicFailure : public testing::TestWithParam<WriteFailure> {};

TEST_P(WriteFileAtomicFailure, LeavesEverythingAsItWas)
{
    const WriteFailure& failure = GetParam();
    TempDir dir;
    put(dir / "work" / "keep.xml", "kept");
    const fs::path target = failure.setUp(dir);
    const std::set<std::string> before = namesIn(dir / "work");

    try {
        platform::writeFileAtomic(target, "new content");
        FAIL() << "no FileError";
    } catch (const FileError& error) {
        EXPECT_EQ(error.errorNumber(), failure.expectedError) << error.what();
        EXPECT_NE(std::string(error.what()).find(target.string()), std::string::npos);
    }
    EXPECT_EQ(namesIn(dir / "work"), before);
    EXPECT_EQ(platform::readFile(dir / "work" / "keep.xml"), "kept");
}

INSTANTIATE_TEST_SUITE_P(
    Cases, WriteFileAtomicFailure,
    testing::Values(WriteFailure{"TargetIsFolder",
                                 [](const TempDir& dir) {
                                     put(dir / "work" / "a.xml" / "inside.txt", "x");
                                     return dir / "work" / "a.xml";
                                 },
                                 EISDIR},
                    WriteFailure{"BelowRegularFile",
                                 [](const TempDir& dir) { return dir / "work" / "keep.xml" / "a.xml"; },
                                 ENOTDIR},
                    WriteFailure{"FolderMissing",
                                 [](const TempDir& dir) { return dir / "work" / "missing" / "a.xml"; },
                                 ENOENT}),
    [](const testing::TestParamInfo<WriteFailure>& info) { return std::string(info.param.name); });

TEST(CopyFile, OverwritesTargetWithSourceBytes)
{
    TempDir dir;
    put(dir / "from.xml", "source");
    put(dir / "to.xml", "older and longer target");
    EXPECT_TRUE(platform::copyFile(dir / "from.xml", dir / "to.xml"));
    EXPECT_EQ(platform::readFile(dir / "to.xml"), "source");
    EXPECT_EQ(platform::readFile(dir / "from.xml"), "source");
}

TEST(CopyFile, FailureReturnsFalseAndLeavesTarget)
{
    TempDir dir;
    put(dir / "from.xml", "source");
    put(dir / "to.xml", "target");
    EXPECT_FALSE(platform::copyFile(dir / "missing.xml", dir / "to.xml"));
    EXPECT_EQ(platform::readFile(dir / "to.xml"), "target");
    EXPECT_FALSE(platform::copyFile(dir / "from.xml", dir / "missing" / "to.xml"));
    EXPECT_FALSE(fs::exists(dir / "missing"));
}

TEST(DeleteFile, DeletesOnlyFiles)
{
    TempDir dir;
    put(dir / "a.xml", "x");
    fs::create_directory(dir / "folder");
    EXPECT_TRUE(platform::deleteFile(dir / "a.xml"));
    EXPECT_FALSE(fs::exists(dir / "a.xml"));
    EXPECT_FALSE(platform::deleteFile(dir / "a.xml"));
    EXPECT_FALSE(platform::deleteFile(dir / "folder"));
    EXPECT_TRUE(fs::is_directory(dir / "folder"));
}

TEST(DeleteTree, DeletesFolderWithContentsButNotWhatLinksPointTo)
{
    TempDir dir;
    put(dir / "nuggets" / "new" / "CL" / "a.xml", "x");
    put(dir / "outside" / "b.xml", "y");
    fs::create_directory_symlink(dir / "outside", dir / "nuggets" / "link");

    EXPECT_TRUE(platform::deleteTree(dir / "nuggets"));
    EXPECT_FALSE(fs::exists(dir / "nuggets"));
    EXPECT_EQ(platform::readFile(dir / "outside" / "b.xml"), "y");
}

TEST(DeleteTree, SingleFileAndMissingPath)
{
    TempDir dir;
    put(dir / "a.pdf", "x");
    EXPECT_TRUE(platform::deleteTree(dir / "a.pdf"));
    EXPECT_FALSE(fs::exists(dir / "a.pdf"));
    EXPECT_FALSE(platform::deleteTree(dir / "a.pdf"));
}

TEST(CreateFolders, CreatesParentsAndAcceptsExistingFolder)
{
    TempDir dir;
    platform::createFolders(dir / "a" / "b" / "c");
    EXPECT_TRUE(fs::is_directory(dir / "a" / "b" / "c"));
    EXPECT_NO_THROW(platform::createFolders(dir / "a" / "b"));
}

TEST(CreateFolders, PathThroughFileThrows)
{
    TempDir dir;
    put(dir / "file", "x");
    EXPECT_THROW(platform::createFolders(dir / "file"), FileError);
    try {
        platform::createFolders(dir / "file" / "sub");
        FAIL() << "no FileError";
    } catch (const FileError& error) {
        EXPECT_EQ(error.action(), FileError::Action::CreateFolder);
        EXPECT_NE(std::string(error.what()).find("Der Ordner »"), std::string::npos);
    }
}

TEST(ResolveCaseBlind, FindsEntriesWhateverTheirCase)
{
    TempDir dir;
    put(dir / "Data" / "StringTable.xml", "x");
    put(dir / "Data" / "Foo", "1");
    put(dir / "Data" / "FOO", "2");
    put(dir / "Data" / "foO", "3");
    put(dir / "data2" / "x.xml", "x");
    // Windows folds every letter of a file name, not only A-Z.
    put(dir / "Zeitalter Ä" / "Élan ΣΟΦΙΑ", "x");
    put(dir / "Latin1-\xc4" / "x", "x"); // a name that is no UTF-8: its bytes match only themselves
    struct Case {
        const char* relative;
        const char* expected;
    };
    const Case cases[] = {
        {"Data/StringTable.xml", "Data/StringTable.xml"},
        {"data/stringtable.XML", "Data/StringTable.xml"},
        {"DATA2/X.xml", "data2/x.xml"},
        {"data/", "Data/"},
        {"Data/foO", "Data/foO"},                           // the exact name wins
        {"data/foo", "Data/FOO"},                           // else the first in name order
        {"DATA/Missing/File.xml", "Data/Missing/File.xml"}, // missing segments stay as given
        {"data/stringtable.xml/deeper", "Data/StringTable.xml/deeper"},
        {"zeitalter ä/élan σοφια", "Zeitalter Ä/Élan ΣΟΦΙΑ"},
        {"ZEITALTER Ä/ÉLAN ΣΟΦΙΑ", "Zeitalter Ä/Élan ΣΟΦΙΑ"},
        {"Zeitalter A/x", "Zeitalter A/x"}, // a letter of its own, not an Ä without its dots
        {"latin1-\xc4/x", "Latin1-\xc4/x"},
        {"latin1-\xe4/x", "latin1-\xe4/x"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(platform::resolveCaseBlind(dir.path(), c.relative), dir / c.expected) << c.relative;
}

TEST(ResolveCaseBlind, MissingRootKeepsEverything)
{
    TempDir dir;
    EXPECT_EQ(platform::resolveCaseBlind(dir / "nothing", "A/b.xml"), dir / "nothing" / "A" / "b.xml");
}
