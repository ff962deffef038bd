// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/ZipArchive.h"

#include "platform/Files.h"
#include "tests/support/TempDir.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <set>
#include <sys/stat.h>
#include <vector>
#include <zip.h>

namespace fs = std::filesystem;
using platform::ZipError;
using testsupport::TempDir;

namespace {

// One entry to put into a test archive: data is ignored for a folder, and for a symbolic link it
// is stored as the link's contents, which is its target.
struct ZipEntry {
    std::string name;
    std::string data;
    enum Kind { File, Folder, SymbolicLink } kind = File;
};

// Builds an archive with libzip; entries are stored uncompressed so that tests can find and
// damage their bytes.
void makeZip(const fs::path& file, const std::vector<ZipEntry>& entries)
{
    int code = 0;
    zip_t* archive = zip_open(file.c_str(), ZIP_CREATE | ZIP_TRUNCATE, &code);
    // An ASSERT in this void helper only returns from makeZip, so the calling test goes on even
    // after a failed archive.
    ASSERT_NE(archive, nullptr);
    for (const ZipEntry& entry : entries) {
        if (entry.kind == ZipEntry::Folder) {
            ASSERT_GE(zip_dir_add(archive, entry.name.c_str(), ZIP_FL_ENC_UTF_8), 0);
            continue;
        }
        // Passing 0 as the last argument leaves the buffer with the caller; libzip reads it only
        // when zip_close writes the archive, so entry.data has to stay alive until then, which it
        // does because entries is held by reference for the whole function.
        zip_source_t* source = zip_source_buffer(archive, entry.data.data(), entry.data.size(), 0);
        const zip_int64_t index = zip_file_add(archive, entry.name.c_str(), source, ZIP_FL_ENC_UTF_8);
        ASSERT_GE(index, 0) << entry.name;
        zip_set_file_compression(archive, static_cast<zip_uint64_t>(index), ZIP_CM_STORE, 0);
        // Unix external attributes keep the file mode in their upper 16 bits; S_IFLNK there marks
        // the entry as a symbolic link.
        if (entry.kind == ZipEntry::SymbolicLink)
            zip_file_set_external_attributes(archive, static_cast<zip_uint64_t>(index), 0, ZIP_OPSYS_UNIX,
                                             static_cast<zip_uint32_t>(S_IFLNK | 0777) << 16);
    }
    ASSERT_EQ(zip_close(archive), 0);
}

// Relative names of every file and folder below folder; a std::set is used so that comparisons
// ignore the order of the walk.
std::set<std::string> everythingBelow(const fs::path& folder)
{
    std::set<std::string> names;
    for (const auto& entry : fs::recursive_directory_iterator(folder))
        names.insert(fs::relative(entry.path(), folder).string());
    return names;
}

// Returns the text of the ZipError that extractZip throws, or "no ZipError" when it succeeds, so a
// missing error fails the message checks; any other exception escapes and fails the test.
std::string messageOf(const fs::path& archive, const fs::path& target)
{
    try {
        platform::extractZip(archive, target);
    } catch (const ZipError& error) {
        return error.what();
    }
    return "no ZipError";
}

} // namespace

// The target already holds a longer cfgnug.xml and an unrelated mine.xml: extraction is expected
// to replace a file whole, with no leftover tail, and to keep files the archive does not name; an
// empty folder entry (WC) becomes a folder, parents are made for AD/deeper without a folder entry,
// and the leading ./ is dropped.
TEST(ExtractZip, WritesEveryEntryWithItsFolders)
{
    TempDir dir;
    // The length argument is needed because the literal contains a NUL, at which the string would
    // otherwise end.
    const std::string binary("\x89PNG\r\n\x1a\n\0\xff", 10);
    makeZip(dir / "xml.zip", {{"cfgnug.xml", "<Info/>"},
                              {"CL/", "", ZipEntry::Folder},
                              {"CL/CLNuggets.xml", "<nuggets/>"},
                              {"AD/deeper/techtreey.xml", "<techtree/>"},
                              {"WC/", "", ZipEntry::Folder},
                              {"./pic.bmp", binary}});
    platform::createFolders(dir / "target");
    platform::writeFileAtomic(dir / "target" / "cfgnug.xml", "old and longer content");
    platform::writeFileAtomic(dir / "target" / "mine.xml", "kept");

    platform::extractZip(dir / "xml.zip", dir / "target");

    EXPECT_EQ(everythingBelow(dir / "target"),
              (std::set<std::string>{"cfgnug.xml", "mine.xml", "CL", "CL/CLNuggets.xml", "AD", "AD/deeper",
                                     "AD/deeper/techtreey.xml", "WC", "pic.bmp"}));
    EXPECT_EQ(platform::readFile(dir / "target" / "cfgnug.xml"), "<Info/>");
    EXPECT_EQ(platform::readFile(dir / "target" / "CL" / "CLNuggets.xml"), "<nuggets/>");
    EXPECT_EQ(platform::readFile(dir / "target" / "AD" / "deeper" / "techtreey.xml"), "<techtree/>");
    EXPECT_EQ(platform::readFile(dir / "target" / "pic.bmp"), binary);
    EXPECT_EQ(platform::readFile(dir / "target" / "mine.xml"), "kept");
}

// The build packs the carried archives with CMake (libarchive), which writes its own variant.
TEST(ExtractZip, ReadsArchiveWrittenByCMake)
{
    TempDir dir;
    const std::string bytes(70000, 'x');
    platform::createFolders(dir / "src" / "CL");
    platform::writeFileAtomic(dir / "src" / "cfgnug.xml", "<Info/>");
    platform::writeFileAtomic(dir / "src" / "CL" / "CLNuggets.xml", bytes);
    // Running in src makes the archive hold the relative names cfgnug.xml and CL/CLNuggets.xml;
    // when cmake is missing or fails, the test is skipped rather than failed.
    const std::string command = "cd '" + (dir / "src").string() + "' && cmake -E tar cf '" +
                                (dir / "xml.zip").string() + "' --format=zip cfgnug.xml CL >/dev/null 2>&1";
    if (std::system(command.c_str()) != 0)
        GTEST_SKIP() << "cmake could not write an archive";

    platform::extractZip(dir / "xml.zip", dir / "target");

    EXPECT_EQ(platform::readFile(dir / "target" / "cfgnug.xml"), "<Info/>");
    EXPECT_EQ(platform::readFile(dir / "target" / "CL" / "CLNuggets.xml"), bytes);
}

// Neither nuggets nor nuggets/pic exists beforehand, so every missing level of the target is
// expected to be created.
TEST(ExtractZip, CreatesMissingTarget)
{
    TempDir dir;
    makeZip(dir / "pic.zip", {{"Nugget.bmp", "BM"}});
    platform::extractZip(dir / "pic.zip", dir / "nuggets" / "pic");
    EXPECT_EQ(platform::readFile(dir / "nuggets" / "pic" / "Nugget.bmp"), "BM");
}

// Each bad entry comes after two good ones, yet the target must stay empty, so extractZip has to
// reject the archive before it writes anything or remove what it wrote; the cases cover .. with
// either slash, an absolute path, a drive letter, a folder entry and a symbolic link.
TEST(ExtractZip, RefusesEntriesThatLeaveTheTargetAndWritesNothing)
{
    struct Case {
        ZipEntry entry;
        const char* expectedWords;
    };
    const Case cases[] = {
        {{"../evil.txt", "x"}, "außerhalb des Zielordners"},
        {{"CL/../../evil.txt", "x"}, "außerhalb des Zielordners"},
        {{"..\\evil.txt", "x"}, "außerhalb des Zielordners"},
        {{"/tmp/evil.txt", "x"}, "außerhalb des Zielordners"},
        {{"C:\\evil.txt", "x"}, "außerhalb des Zielordners"},
        {{"../evil/", "", ZipEntry::Folder}, "außerhalb des Zielordners"},
        {{"link", "/etc", ZipEntry::SymbolicLink}, "symbolische Verknüpfung"},
    };
    for (const Case& c : cases) {
        TempDir dir;
        platform::createFolders(dir / "work" / "target");
        makeZip(dir / "bad.zip", {{"good.xml", "fine"}, {"CL/good.xml", "fine"}, c.entry});

        const std::string message = messageOf(dir / "bad.zip", dir / "work" / "target");

        // The message is expected to name the offending entry and the archive's full path in
        // exactly this form.
        EXPECT_NE(
            message.find("Der Eintrag »" + c.entry.name + "« des Archivs »" + (dir / "bad.zip").string()),
            std::string::npos)
            << message;
        EXPECT_NE(message.find(c.expectedWords), std::string::npos) << message;
        EXPECT_TRUE(fs::is_empty(dir / "work" / "target")) << c.entry.name;
        // work is the target's parent, so nothing may appear beside the target either, where
        // ../evil.txt would land.
        EXPECT_EQ(everythingBelow(dir / "work"), std::set<std::string>{"target"}) << c.entry.name;
    }
}

// The damaged archive still opens but fails in the data of b.xml, so its error is expected to name
// that entry; cutting the file in half removes the central directory at its end, so the truncated
// one cannot even be opened.
TEST(ExtractZip, UnreadableArchivesThrowZipError)
{
    TempDir dir;
    makeZip(dir / "good.zip", {{"a.xml", std::string(2000, 'A')}, {"b.xml", std::string(2000, 'B')}});
    const std::string good = platform::readFile(dir / "good.zip");

    std::string damaged = good;
    // The 2000 B bytes can be found because entries are stored uncompressed; the offset 1000 puts
    // the change in the middle of b.xml's data.
    damaged[damaged.find(std::string(2000, 'B')) + 1000] = 'C';
    platform::writeFileAtomic(dir / "damaged.zip", damaged);
    platform::writeFileAtomic(dir / "truncated.zip", good.substr(0, good.size() / 2));
    platform::writeFileAtomic(dir / "text.zip", "no archive at all, only text");

    struct Case {
        const char* archive;
        const char* expectedWords;
    };
    const Case cases[] = {
        {"missing.zip", "konnte nicht geöffnet werden: Datei nicht gefunden"},
        {"text.zip", "konnte nicht geöffnet werden"},
        {"truncated.zip", "konnte nicht geöffnet werden"},
        {"damaged.zip", "Der Eintrag »b.xml«"},
    };
    for (const Case& c : cases) {
        TempDir target;
        const std::string message = messageOf(dir / c.archive, target.path());
        EXPECT_NE(message.find(c.expectedWords), std::string::npos) << c.archive << ": " << message;
        EXPECT_NE(message.find((dir / c.archive).string()), std::string::npos) << message;
        // After any failure b.xml must be absent from the target, so a damaged entry is not left
        // behind partly written.
        EXPECT_FALSE(fs::exists(target / "b.xml")) << c.archive;
    }
}

namespace {

using platform::ZipMember;

// Returns the ZipError text from unpackZip, or an empty string when it succeeds; the messages are
// expected to quote the file name given here.
std::string unpackMessage(std::string_view bytes, std::uint64_t limit)
{
    try {
        platform::unpackZip(bytes, "Geteilt.trovalis", limit);
    } catch (const ZipError& error) {
        return error.what();
    }
    return {};
}

// What is packed in memory comes out as it went in, in its order, bytes above ASCII, CR LF and
// NUL included; a member kept as it is stands right after the first local header, where a file
// manager looks for the kind of archive ("mimetype" and its text at offset 30).
TEST(ZipInMemory, MembersComeBackAsPackedAndAStoredFirstMemberStandsAtItsPlace)
{
    // The third field is true only for mimetype, the member kept as it is; the others are
    // compressed.
    const std::vector<ZipMember> members{
        {"mimetype", "application/x-trovalis-list", true},
        {"share.xml", std::string("<texte>Bär\r\n\0&amp;</texte>", 27) + std::string(5000, 'x'), false},
        {"list.xml", "", false},
    };
    const std::string bytes = platform::packZip(members);

    ASSERT_GT(bytes.size(), 30u);
    EXPECT_EQ(bytes.substr(0, 4), "PK\x03\x04");
    // The local file header has a fixed size of 30 bytes, so with no extra field the name starts
    // there and the stored data follows at once: 8 bytes of name plus 27 of text make the 35
    // compared.
    EXPECT_EQ(bytes.substr(30, 35), "mimetypeapplication/x-trovalis-list");
    // The 5000 repeated bytes compress to far less, so an archive under 3000 bytes shows that
    // share.xml was compressed.
    EXPECT_LT(bytes.size(), 3000u) << "the long member was not compressed";
    // Comparing whole vectors checks names, bytes and member order at once; 1 << 20 allows each
    // member up to 1 MiB.
    EXPECT_EQ(platform::unpackZip(bytes, "Geteilt.trovalis", 1 << 20), members);
}

TEST(ZipInMemory, DamagedArchivesAndOversizedMembersAreRefusedNamingTheFile)
{
    const std::string good = platform::packZip({{"list.xml", std::string(2000, 'a'), false}});
    std::string flipped = good;
    // A byte of the compressed data: its checksum no longer fits.
    flipped[40] = static_cast<char>(flipped[40] ^ 0x55);
    // Each case must be refused with a message quoting the file name: no archive, no bytes at all,
    // the last 30 bytes cut off, a flipped data byte, and a limit one below the member's 2000
    // bytes.
    const struct {
        const char* what;
        std::string bytes;
        std::uint64_t limit;
    } cases[] = {
        {"no archive", "<nuggets/>", 1 << 20},
        {"nothing", "", 1 << 20},
        {"cut short", good.substr(0, good.size() - 30), 1 << 20},
        {"damaged data", flipped, 1 << 20},
        {"a member larger than allowed", good, 1999},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        const std::string message = unpackMessage(c.bytes, c.limit);
        EXPECT_NE(message.find("»Geteilt.trovalis«"), std::string::npos) << message;
    }
    // The limit is inclusive: a 2000-byte member passes at limit 2000, while 1999 is refused.
    EXPECT_EQ(unpackMessage(good, 2000), "") << "a member of exactly the limit is fine";
}

} // namespace
