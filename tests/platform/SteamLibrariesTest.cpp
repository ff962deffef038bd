// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/SteamLibraries.h"
#include "platform/Files.h"
#include "platform/LutrisConfig.h"
#include "platform/ValveKeyValues.h"
#include "tests/support/TempDir.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace fs = std::filesystem;
using testsupport::TempDir;
using Paths = std::vector<fs::path>;

namespace {

// The parser is expected to accept quoted and bare tokens, a key run straight into its opening
// brace, CR LF line ends, a leading line comment and a bracketed token such as [$LINUX] that is
// skipped between a key and its value; child() is expected to ignore letter case, as APPID and
// installdir show.
TEST(ValveKeyValues, ReadsKeysValuesAndBlocksHoweverTheyAreSpaced)
{
    const auto document = platform::parseValveKeyValues(
        "// written by hand\r\n\"AppState\"{\"appid\" \"105450\"\n  name\t\"Age of \\\"Empires\\\" III\"  "
        "\"InstallDir\" [$LINUX] \"C:\\\\Spiele\"  \"UserConfig\"\n{\n}\n}\n");
    ASSERT_TRUE(document);
    ASSERT_EQ(document->size(), 1u);
    const platform::ValveKeyValue& app = document->front();
    EXPECT_TRUE(app.isBlock);
    EXPECT_EQ(app.child("APPID")->value, "105450");
    // The backslash-quote escapes here, and the doubled backslash in the next value, are expected
    // to come back as a plain quote and a single backslash.
    EXPECT_EQ(app.child("name")->value, "Age of \"Empires\" III");
    EXPECT_EQ(app.child("installdir")->value, "C:\\Spiele");
    EXPECT_TRUE(app.child("UserConfig")->isBlock);
    EXPECT_TRUE(app.child("UserConfig")->children.empty());
    // An absent key gives a null pointer, so every child() result must be checked before it is
    // dereferenced.
    EXPECT_EQ(app.child("missing"), nullptr);
}

TEST(ValveKeyValues, RefusesBrokenTexts)
{
    // Ten thousand blocks opened by "k"{ and closed by as many braces: the text is otherwise well
    // formed, so its refusal is expected to come from a limit on nesting depth rather than from a
    // syntax error.
    std::string deep;
    for (int i = 0; i < 10000; ++i)
        deep += "\"k\"{";
    deep += std::string(10000, '}');
    const std::string broken[] = {
        "\"a\" {",         // block not closed
        "\"a\" \"b",       // quote not closed
        "\"a\" \"b\" }",   // a close without an open
        "\"a\"",           // key without value
        "\"a\" { \"b\" }", // key without value inside a block
        "{ \"a\" \"b\" }", // block without key
        deep,              // nested beyond reason
    };
    for (const std::string& text : broken)
        EXPECT_FALSE(platform::parseValveKeyValues(text)) << text.substr(0, 40);
    // An empty text is an empty document, not a failure: the result is expected to be set.
    EXPECT_TRUE(platform::parseValveKeyValues(""));
}

// libraryPaths takes the text of a libraryfolders.vdf and returns the library paths in the order
// they appear; both the nested path key and the older form, where a numbered entry's value is the
// path, count, while keys such as TimeNextStatsReport are ignored and only the libraryfolders
// block is read, whatever its case.
TEST(SteamLibraries, ReadsEveryLibraryPathOfBothFormats)
{
    struct Case {
        std::string vdf;
        Paths expected;
    };
    // Unlike parseValveKeyValues, which refuses an unclosed block, libraryPaths is expected to
    // work on a cut-off text: every complete path value read before the cut is kept and a quoted
    // value left open is dropped.
    const Case cases[] = {
        // Today's form, spaced as Steam writes it, with its other entries.
        {"\"libraryfolders\"\n{\n\t\"0\"\n\t{\n\t\t\"path\"\t\t\"/home/p/.local/share/"
         "Steam\"\n\t\t\"label\"\t\t\"\"\n"
         "\t\t\"apps\"\n\t\t{\n\t\t\t\"228980\"\t\t\"1\"\n\t\t}\n\t}\n\t\"1\"\n\t{\n\t\t\"path\"\t\t\"/mnt/"
         "Spiele "
         "SSD/Steam\"\n\t}\n}\n",
         {"/home/p/.local/share/Steam", "/mnt/Spiele SSD/Steam"}},
        // Odd spacing: all on one line, CR LF, key case, bare words, a comment.
        {"libraryFolders{ \"0\"{path \"/a\"}\"1\" {\"PATH\"\"/b\"} // old disk\r\n \"2\"\r\n{\r\n\"path\" "
         "\"/c\\\\d\"\r\n}\r\n}",
         {"/a", "/b", "/c\\d"}},
        // Before 2021: the path is the numbered entry's value.
        {"\"LibraryFolders\"\n{\n\t\"TimeNextStatsReport\"\t\t\"1690000000\"\n\t\"ContentStatsID\"\t\t\"-"
         "1\"\n"
         "\t\"1\"\t\t\"/media/games/SteamLibrary\"\n}\n",
         {"/media/games/SteamLibrary"}},
        // Entries without a path, other top-level blocks.
        {"\"other\" { \"0\" { \"path\" \"/x\" } } \"libraryfolders\" { \"0\" { \"label\" \"\" } \"1\" { "
         "\"path\" "
         "{ } } }",
         {}},
        // Cut off while Steam wrote it: the paths read before the cut still count, a path cut in
        // its middle does not.
        {"\"libraryfolders\" { \"0\" { \"path\" \"/a\" }", {"/a"}},
        {"\"libraryfolders\" { \"0\" { \"path\" \"/a\" } \"1\" { \"path\" \"/b\" \"label\" \"", {"/a", "/b"}},
        {"\"libraryfolders\" { \"0\" { \"path\" \"/a\" } \"1\" { \"path\" \"/mnt/Spi", {"/a"}},
        // Saved by an editor with a byte-order mark.
        {"\xEF\xBB\xBF\"libraryfolders\" { \"0\" { \"path\" \"/a\" } }", {"/a"}},
    };
    for (const Case& c : cases)
        EXPECT_EQ(platform::SteamLibraries::libraryPaths(c.vdf), c.expected) << c.vdf;
}

// Writes root/steamapps/libraryfolders.vdf in the nested form, numbering the entries from 0 in the
// order given.
void writeVdf(const fs::path& root, const Paths& libraries)
{
    std::string text = "\"libraryfolders\"\n{\n";
    for (std::size_t i = 0; i < libraries.size(); ++i)
        text +=
            "\t\"" + std::to_string(i) + "\"\n\t{\n\t\t\"path\"\t\t\"" + libraries[i].string() + "\"\n\t}\n";
    platform::writeFileAtomic(root / "steamapps/libraryfolders.vdf", text + "}\n");
}

// Two links lead to the same native root, and two vdf files name the same second library, yet each
// root and each library must be listed exactly once.
TEST(SteamLibraries, FindsEachRootAndLibraryOnceWhateverLinksLeadToThem)
{
    TempDir home;
    const fs::path native = home / ".local/share/Steam";
    const fs::path flatpak = home / ".var/app/com.valvesoftware.Steam/.local/share/Steam";
    const fs::path snap = home / "snap/steam/common/.local/share/Steam";
    const fs::path second = home / "Spiele/Steam";
    for (const fs::path& folder : {native / "steamapps", flatpak / "steamapps", snap, second})
        fs::create_directories(folder);
    fs::create_directories(home / ".steam");
    // The target is relative, so it resolves against ~/.steam and reaches ~/.local/share/Steam;
    // the next link is absolute, and both must still be seen as one root.
    fs::create_directory_symlink("../.local/share/Steam", home / ".steam/steam");
    fs::create_directory_symlink(native, home / ".steam/root");
    // The native root names itself, the second library and one that is gone; Flatpak names the
    // second library again.
    writeVdf(native, {native, second, home / "ausgesteckt"});
    writeVdf(flatpak, {flatpak, second});

    const platform::SteamLibraries steam(home.path());
    // The native root is expected under the ~/.steam/steam name rather than its resolved path,
    // even though ~/.steam/root also leads there; the snap folder counts as a root without a
    // steamapps folder or vdf.
    EXPECT_EQ(steam.roots(), (Paths{home / ".steam/steam", flatpak, snap}));
    // Each root is followed by the libraries its vdf names that are not yet listed: the native vdf
    // adds the second library and drops the one that no longer exists, and the Flatpak vdf adds
    // nothing because both of its entries are already present.
    EXPECT_EQ(steam.libraries(), (Paths{home / ".steam/steam", second, flatpak, snap}));
    // An empty home path is expected to give no libraries at all.
    EXPECT_TRUE(platform::SteamLibraries(fs::path()).libraries().empty());
}

// findFoldersIn is expected to test folders one and two levels below steamapps/common: bin matches
// at level two although its parent does not, while Tief/a/b and Zwei/Ebenen/innen lie at level
// three and are never reported.
TEST(SteamLibraries, LooksTwoLevelsBelowCommonAndNoDeeper)
{
    TempDir library;
    const fs::path common = library / "steamapps/common";
    for (const char* folder :
         {"Age Of Empires 3/bin", "AoE3 Direkt", "Tief/a/b", "Zwei/Ebenen", "Zwei/Ebenen/innen"})
        fs::create_directories(common / folder);
    const auto mark = [](const fs::path& folder) { platform::writeFileAtomic(folder / "spiel.txt", ""); };
    mark(common / "Age Of Empires 3/bin");
    mark(common / "AoE3 Direkt");
    mark(common / "Tief/a/b");
    mark(common / "Zwei/Ebenen");
    mark(common / "Zwei/Ebenen/innen");

    const auto found = platform::SteamLibraries::findFoldersIn(
        library.path(), [](const fs::path& folder) { return fs::exists(folder / "spiel.txt"); });
    EXPECT_EQ(found,
              (Paths{common / "Age Of Empires 3/bin", common / "AoE3 Direkt", common / "Zwei/Ebenen"}));
    // A library without steamapps/common gives an empty list even when the predicate accepts every
    // folder.
    EXPECT_TRUE(platform::SteamLibraries::findFoldersIn(library / "keine", [](const fs::path&) {
                    return true;
                }).empty());
}

// Only the prefix key of the top-level game block counts, in the usual YAML scalar forms: plain
// with a trailing # comment, single-quoted with '' standing for one quote, double-quoted with
// backslash escapes, and a leading ~ expanded against the given home; a trailing CR is dropped,
// and a relative, empty or missing value gives nullopt.
TEST(LutrisConfig, ReadsThePrefixOfTheGameBlockOnly)
{
    const fs::path home = "/home/p";
    const struct {
        std::string yaml;
        std::optional<fs::path> expected;
    } cases[] = {
        {"game:\n  exe: /g/age3.exe\n  prefix: /home/p/Games/aoe\nwine:\n  version: x\n",
         fs::path("/home/p/Games/aoe")},
        {"name: x\n# comment\ngame:\n\n    prefix: '/a b/it''s' # note\n", fs::path("/a b/it's")},
        {"game:\n  prefix: \"/a\\\"b\"\n", fs::path("/a\"b")},
        {"game:\n  prefix: /a # a comment\r\n", fs::path("/a")},
        {"game:\n  prefix: ~/Games/aoe\n", fs::path("/home/p/Games/aoe")},
        // Another block's prefix, a relative one, none at all.
        {"system:\n  prefix: /not/this\ngame:\n  exe: x\n", std::nullopt},
        {"game:\n  exe: x\nwine:\n  prefix: /not/this\n", std::nullopt},
        {"game:\n  prefix: relative/path\n", std::nullopt},
        {"game:\n  prefix:\n", std::nullopt},
        {"", std::nullopt},
    };
    for (const auto& c : cases)
        EXPECT_EQ(platform::LutrisConfig::prefixOf(c.yaml, home), c.expected) << c.yaml;
}

// librariesInPrefix reads the vdf of the Steam installed under drive_c of a Wine prefix and maps
// each Windows path through the prefix's dosdevices links; E: has no link, so its entry is
// dropped.
TEST(SteamLibraries, AWindowsSteamInsideAPrefixNamesItsLibrariesByDriveLetters)
{
    TempDir home;
    const fs::path prefix = home / "prefix";
    const fs::path root = prefix / "drive_c/Program Files (x86)/Steam";
    const fs::path drive = home / "Platte D";
    fs::create_directories(root / "steamapps");
    fs::create_directories(drive / "SteamLibrary/steamapps");
    fs::create_directories(prefix / "dosdevices");
    fs::create_directory_symlink("../drive_c", prefix / "dosdevices/c:");
    fs::create_directory_symlink(drive, prefix / "dosdevices/d:");
    platform::writeFileAtomic(
        root / "steamapps/libraryfolders.vdf",
        "\"libraryfolders\" { \"0\" { \"path\" \"C:\\\\Program Files (x86)\\\\Steam\" } "
        "\"1\" { \"path\" \"d:\\\\steamlibrary\" } \"2\" { \"path\" \"E:\\\\Fehlt\" } }");
    const Paths libraries = platform::SteamLibraries::librariesInPrefix(prefix);
    ASSERT_EQ(libraries.size(), 2u);
    // The C: entry is expected to come back spelled exactly as root; the D: entry is only checked
    // for equivalence, because it runs through the d: link and the vdf writes steamlibrary in
    // lower case while the folder on disk is SteamLibrary.
    EXPECT_EQ(libraries[0], root);
    EXPECT_TRUE(fs::equivalent(libraries[1], drive / "SteamLibrary"));

    TempDir noSteam;
    // A folder with no Steam installed under drive_c gives an empty list rather than an error.
    EXPECT_TRUE(platform::SteamLibraries::librariesInPrefix(noSteam.path()).empty());
}

} // namespace
