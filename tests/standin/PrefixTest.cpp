// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/Registry.h"
#include "tests/standin/GeneratedTable.h"
#include "tests/standin/StandinRun.h"

#include <gtest/gtest.h>

#include <stdexcept>
#include <string>
#include <vector>

namespace fs = std::filesystem;

namespace standintest {
namespace {

// The machine-wide uninstall entry written by default; wowUninstallKey below is the same entry
// under the 32-bit registry view, which the generator uses instead when wow64Only is set.
const char* const uninstallKey =
    "SOFTWARE\\Microsoft\\Windows\\CurrentVersion\\Uninstall\\{70F8B183-99EB-4304-BA35-080E2DFFD2A3}";
const char* const wowUninstallKey =
    "SOFTWARE\\WOW6432Node\\Microsoft\\Windows\\CurrentVersion\\Uninstall\\{70F8B183-99EB-4304-BA35-080E2DFFD2A3}";
// The default InstallLocation, kept with its trailing backslash; StandinRun::gameFolder() is the
// matching folder under drive_c in the prefix.
const char* const defaultLocation = "C:\\Program Files\\Microsoft Games\\Age of Empires III\\";

// Reads system.reg as raw bytes instead of going through the registry reader, so the header, the
// key's section line and the doubling of backslashes are all checked exactly as they are written.
TEST(StandinPrefix, RegistryFileIsWinesAndDriveCIsLinked)
{
    StandinRun run;
    run.generate();
    const std::string registry = GeneratedTable::readBytes(run.prefix() / "system.reg");
    // rfind at position 0 can only match at the very start, so this requires the header to be the
    // file's first line.
    EXPECT_EQ(registry.rfind("WINE REGISTRY Version 2\n", 0), 0u);
    // In the file every backslash of the key name is doubled, and the section line ends with a
    // number after the closing bracket; the test expects that number to be fixed.
    EXPECT_NE(registry.find("\n[Software\\\\Microsoft\\\\Windows\\\\CurrentVersion\\\\Uninstall\\\\"
                            "{70F8B183-99EB-4304-BA35-080E2DFFD2A3}] 1700000000\n"),
              std::string::npos);
    EXPECT_NE(registry.find("\n\"InstallLocation\"=\"C:\\\\Program Files\\\\Microsoft Games\\\\Age of Empires III\\\\\"\n"),
              std::string::npos);
    // ASSERT stops the test here if the link is missing, because the next two checks read through
    // it.
    ASSERT_TRUE(fs::is_symlink(run.prefix() / "dosdevices" / "c:"));
    // The relative target resolves from the dosdevices folder to the prefix's own drive_c.
    EXPECT_EQ(fs::read_symlink(run.prefix() / "dosdevices" / "c:"), "../drive_c");
    // Going through the link shows that it resolves to a real folder that holds Program Files.
    EXPECT_TRUE(fs::is_directory(run.prefix() / "dosdevices" / "c:" / "Program Files"));
}

// Generates once for each value of wow64Only and requires the entry to be present under exactly
// one of the two keys.
TEST(StandinPrefix, UninstallKeySitsWhereTheOptionSays)
{
    struct KeyCase {
        bool wow64Only;
        const char* foundUnder;
        const char* absentUnder;
    };
    for (const KeyCase& c : {KeyCase{false, uninstallKey, wowUninstallKey}, KeyCase{true, wowUninstallKey, uninstallKey}}) {
        // Both cases run the same loop body, so the trace tells which option a failure belongs to.
        SCOPED_TRACE(c.wow64Only ? "--wow64-only" : "default");
        StandinRun run;
        auto options = run.options();
        options.wow64Only = c.wow64Only;
        run.generate(options);
        EXPECT_EQ(platform::readMachineValue(run.prefix(), c.foundUnder, "InstallLocation"),
                  std::optional<std::string>(defaultLocation));
        // readMachineValue returns nullopt for an absent key, so the key of the other view must
        // not exist at all.
        EXPECT_EQ(platform::readMachineValue(run.prefix(), c.absentUnder, "InstallLocation"), std::nullopt);
    }
}

// Follows the value the way a reader of the prefix would: it reads InstallLocation, maps the
// Windows path into the prefix, and expects the executables in that folder.
TEST(StandinPrefix, InstallLocationLeadsToTheExecutables)
{
    StandinRun run;
    run.generate();
    const auto location = platform::readMachineValue(run.prefix(), uninstallKey, "InstallLocation");
    ASSERT_TRUE(location);
    const fs::path folder = platform::windowsToUnixPath(run.prefix(), *location);
    // equivalent compares the files themselves, so the check holds whether the mapped path goes
    // through the c: link or straight into drive_c.
    EXPECT_TRUE(fs::equivalent(folder, run.gameFolder()));
    for (const char* name : {"age3.exe", "age3x.exe", "age3y.exe"}) {
        EXPECT_TRUE(fs::is_regular_file(folder / name)) << name;
        // "MZ" is the start of every Windows executable header, so each file must at least begin
        // like a real executable.
        EXPECT_EQ(GeneratedTable::readBytes(folder / name).substr(0, 2), "MZ");
    }
}

// A custom location is stored unchanged, and the game files are placed at the matching path under
// drive_c.
TEST(StandinPrefix, OtherInstallDirIsWrittenAsGiven)
{
    StandinRun run;
    auto options = run.options();
    options.installLocation = "C:\\Spiele\\AoE3"; // no trailing backslash: the reader adds it
    run.generate(options);
    EXPECT_EQ(platform::readMachineValue(run.prefix(), uninstallKey, "InstallLocation"),
              std::optional<std::string>("C:\\Spiele\\AoE3"));
    // C:\Spiele\AoE3 maps to drive_c/Spiele/AoE3 inside the prefix, with the drive letter dropped.
    EXPECT_TRUE(fs::is_regular_file(run.prefix() / "drive_c" / "Spiele" / "AoE3" / "age3y.exe"));
    EXPECT_TRUE(fs::is_regular_file(run.prefix() / "drive_c" / "Spiele" / "AoE3" / "data" / "techtreey.xml"));
}

// Each case pairs a UTF-8 location with the escaped form expected in system.reg and then reads the
// value back, so writing and reading must round-trip.
TEST(StandinPrefix, CharactersAboveAsciiAreWrittenAsWineEscapesThem)
{
    const struct {
        const char* location;
        const char* written;
    } cases[] = {
        {"C:\\Spiele\\Zeitalter ä\\", "\"C:\\\\Spiele\\\\Zeitalter \\xe4\\\\\""},
        // Four digits when a hex digit follows, so that it does not run into the code.
        {"C:\\Spiele\\äbc\\", "\"C:\\\\Spiele\\\\\\x00e4bc\\\\\""},
        {"C:\\Spiele\\Игры\\", "\"C:\\\\Spiele\\\\\\x418\\x433\\x440\\x44b\\\\\""},
        // Above the BMP: a surrogate pair.
        {"C:\\Spiele\\\xf0\x9f\x8e\xae\\", "\"C:\\\\Spiele\\\\\\xd83c\\xdfae\\\\\""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.location);
        StandinRun run;
        auto options = run.options();
        options.installLocation = c.location;
        run.generate(options);
        // The search pattern includes the value name and the opening quote, so it can only match
        // the InstallLocation line; for example ä, which is U+00E4, must appear as \xe4 inside the
        // quoted value with its backslashes doubled.
        EXPECT_NE(GeneratedTable::readBytes(run.prefix() / "system.reg").find(std::string("\"InstallLocation\"=") + c.written),
                  std::string::npos);
        // The reader must undo both the escapes and the doubling and return exactly the UTF-8 text
        // that was passed in.
        EXPECT_EQ(platform::readMachineValue(run.prefix(), uninstallKey, "InstallLocation"),
                  std::optional<std::string>(c.location));
    }
}

// Three locations that must be refused: one on another drive, one that climbs out of drive_c with
// "..", and a relative path with no drive at all.
TEST(StandinPrefix, InstallDirOutsideDriveCIsRefused)
{
    for (const char* location : {"D:\\Games\\AoE3\\", "C:\\Games\\..\\..\\outside\\", "Games\\AoE3"}) {
        SCOPED_TRACE(location);
        StandinRun run;
        auto options = run.options();
        options.installLocation = location;
        EXPECT_THROW(run.generate(options), std::invalid_argument);
        // A refused location must not leave anything behind in the run's root folder.
        EXPECT_FALSE(fs::exists(run.root() / "outside"));
    }
}

// Each case lists the editions to generate, the game files that must exist, and the files that
// must not exist.
TEST(StandinPrefix, EditionsOptionWritesOnlyThoseEditions)
{
    struct EditionCase {
        std::vector<std::string> editions;
        std::vector<std::string> present;
        std::vector<std::string> absent;
    };
    const EditionCase cases[] = {
        {{"CL"},
         {"age3.exe", "data/stringtable.xml"},
         {"age3x.exe", "age3y.exe", "data/stringtablex.xml", "data/stringtabley.xml", "data/techtreey.xml"}},
        {{"WC", "AD"},
         {"age3x.exe", "age3y.exe", "data/stringtablex.xml", "data/stringtabley.xml", "data/techtreey.xml"},
         {"age3.exe", "data/stringtable.xml"}},
        {{"AD"}, {"age3y.exe", "data/stringtabley.xml", "data/techtreey.xml"}, {"age3.exe", "age3x.exe"}},
    };
    for (const EditionCase& c : cases) {
        // The label is the first edition plus a count of the others; for example {"WC", "AD"}
        // gives "WC and 1 more".
        SCOPED_TRACE(c.editions.front() + " and " + std::to_string(c.editions.size() - 1) + " more");
        StandinRun run;
        auto options = run.options();
        options.editions = c.editions;
        run.generate(options);
        for (const std::string& name : c.present)
            EXPECT_TRUE(fs::is_regular_file(run.gameFolder() / name)) << name;
        for (const std::string& name : c.absent)
            EXPECT_FALSE(fs::exists(run.gameFolder() / name)) << name;
    }
}

// Generates all editions once and only AD once, then compares AD's files byte for byte, so the
// output for one edition must not depend on which other editions are chosen.
TEST(StandinPrefix, LeavingOutAnEditionChangesNothingInTheOthers)
{
    StandinRun all;
    all.generate();
    StandinRun onlyAd;
    auto options = onlyAd.options();
    options.editions = {"AD"};
    onlyAd.generate(options);
    for (const char* file : {"stringtabley.xml", "techtreey.xml"})
        EXPECT_EQ(GeneratedTable::readBytes(all.dataFile(file)), GeneratedTable::readBytes(onlyAd.dataFile(file)))
            << file;
}

// A second run over the same prefix with wow64Only set must replace the default key instead of
// adding a second one, and it must keep the c: link.
TEST(StandinPrefix, RunningAgainOverAnExistingPrefixWorks)
{
    StandinRun run;
    run.generate();
    auto options = run.options();
    options.wow64Only = true;
    run.generate(options);
    // The entry that the first run wrote under the 64-bit view is gone after the second run.
    EXPECT_EQ(platform::readMachineValue(run.prefix(), uninstallKey, "InstallLocation"), std::nullopt);
    EXPECT_EQ(fs::read_symlink(run.prefix() / "dosdevices" / "c:"), "../drive_c");
}

} // namespace
} // namespace standintest
