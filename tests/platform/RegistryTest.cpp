// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/Registry.h"

#include "platform/Files.h"
#include "tests/platform/EnvironmentGuard.h"
#include "tests/support/TempDir.h"

#include <gtest/gtest.h>

namespace fs = std::filesystem;
using testsupport::TempDir;

namespace {

// The key as a caller writes it: single backslashes and upper-case words. The hive spells the same
// key with "Software" and doubled backslashes, so a lookup only finds it if the escaping is undone
// and case is ignored.
const std::string uninstallKey =
    "SOFTWARE\\Microsoft\\Windows\\CurrentVersion\\Uninstall\\{70F8B183-99EB-4304-BA35-080E2DFFD2A3}";
// This key's section in the hive holds only OnlyInWow. The cases show that the two keys keep their
// values apart: InstallLocation is not found here, and OnlyInWow is not found under uninstallKey.
const std::string wowKey = "SOFTWARE\\WOW6432Node\\Microsoft\\Windows\\CurrentVersion\\Uninstall\\{70F8B183-"
                           "99EB-4304-BA35-080E2DFFD2A3}";

// Written the way Wine writes its hives: key names relative to the hive with doubled
// backslashes, other characters as \x escapes of UTF-16 code units.
const char* const systemReg = R"(WINE REGISTRY Version 2
;; All keys relative to \\Machine

#arch=win64

[Software\\Microsoft\\Windows\\CurrentVersion\\Uninstall] 1700000000
#time=1da0c1e2f3a4b5c
"InstallLocation"="C:\\wrong key\\"

[Software\\Microsoft\\Windows\\CurrentVersion\\Uninstall\\{70F8B183-99EB-4304-BA35-080E2DFFD2A3}] 1700000000
#time=1da0c1e2f3a4b5c
"DisplayName"="Age of Empires III"
"EstimatedSize"=dword:00123456
"InstallLocation"="C:\\Program Files (x86)\\Microsoft Games\\Age of Empires III\\"
"Quoted"="say \"hi\" [now]"
"Umlaut"="M\x00fcnchen \x20ac \x00fc0"
"Astral"="\xd83d\xde00"
"Control"="a\tb\101"
"Expand"=str(2):"%ProgramFiles%\\Game"
"Multi"=str(7):"a\0b\0"
"Binary"=hex:01,02,03
"Terminated"="text\0"
@="the default"

[Software\\Wow6432Node\\Microsoft\\Windows\\CurrentVersion\\Uninstall\\{70F8B183-99EB-4304-BA35-080E2DFFD2A3}] 1700000000
#time=1da0c1e2f3a4b5c
"OnlyInWow"="D:\\Games\\AoE3\\"

[Software\\Key \] with bracket] 1700000000
"Value"="found"
)";

// One lookup with its key path and value name as a caller passes them. `expected` is nullopt where
// the value is absent or is not text.
struct ValueCase {
    std::string key;
    std::string value;
    std::optional<std::string> expected;
};

} // namespace

// The parent key's section comes first in the hive with its own InstallLocation, so a right answer
// proves the value is taken from the exact key's section. The key ending "\\Sub" and the truncated
// key give nothing, so a key matches only as a whole, never by prefix or parent.
TEST(ReadMachineValue, ReadsTextValuesOfTheRightKey)
{
    TempDir prefix;
    // readMachineValue looks for machine keys in system.reg directly inside the prefix folder
    // given to it.
    platform::writeFileAtomic(prefix / "system.reg", systemReg);
    // The escape cases follow from the expected text. "\x00fc0" reads four hex digits and keeps
    // the 0 as a plain character. A surrogate pair comes out as one four-byte UTF-8 sequence.
    // "\101" is octal for A. str(2) is returned as text with %ProgramFiles% left unexpanded, while
    // dword, hex and str(7) give nullopt.
    const ValueCase cases[] = {
        {uninstallKey, "InstallLocation", "C:\\Program Files (x86)\\Microsoft Games\\Age of Empires III\\"},
        {"software\\MICROSOFT\\windows\\currentversion\\uninstall\\{70f8b183-99eb-4304-ba35-080e2dffd2a3}",
         "installlocation", "C:\\Program Files (x86)\\Microsoft Games\\Age of Empires III\\"},
        {uninstallKey, "DisplayName", "Age of Empires III"},
        {uninstallKey, "Quoted", "say \"hi\" [now]"},
        {uninstallKey, "Umlaut", "München € ü0"},
        {uninstallKey, "Astral", "\xF0\x9F\x98\x80"},
        {uninstallKey, "Control", "a\tbA"},
        {uninstallKey, "Expand", "%ProgramFiles%\\Game"},
        {uninstallKey, "Terminated", "text"},
        {uninstallKey, "", "the default"},
        {wowKey, "OnlyInWow", "D:\\Games\\AoE3\\"},
        {"SOFTWARE\\Key ] with bracket", "Value", "found"},
        // Not text, not there, or in another key: nothing.
        {uninstallKey, "EstimatedSize", std::nullopt},
        {uninstallKey, "Binary", std::nullopt},
        {uninstallKey, "Multi", std::nullopt},
        {uninstallKey, "OnlyInWow", std::nullopt},
        {wowKey, "InstallLocation", std::nullopt},
        {uninstallKey + "\\Sub", "InstallLocation", std::nullopt},
        {"SOFTWARE\\Microsoft\\Windows\\CurrentVersion\\Uninstall\\{70F8B183", "InstallLocation",
         std::nullopt},
    };
    for (const ValueCase& c : cases)
        EXPECT_EQ(platform::readMachineValue(prefix.path(), c.key, c.value), c.expected)
            << c.key << " / " << c.value;
}

TEST(ReadMachineValue, AcceptsWindowsLineEnds)
{
    TempDir prefix;
    std::string text;
    // Each "\n" becomes "\r\n", so the lookup passes only if a trailing carriage return is not
    // taken as part of a section header or a value.
    for (const char* c = systemReg; *c != '\0'; ++c)
        text += *c == '\n' ? std::string("\r\n") : std::string(1, *c);
    platform::writeFileAtomic(prefix / "system.reg", text);
    EXPECT_EQ(platform::readMachineValue(prefix.path(), uninstallKey, "DisplayName"), "Age of Empires III");
}

TEST(ReadMachineValue, MissingPrefixFileOrBrokenLinesGiveNothing)
{
    TempDir prefix;
    EXPECT_EQ(platform::readMachineValue(prefix / "absent", uninstallKey, "InstallLocation"), std::nullopt);
    // Here the prefix exists but holds no system.reg.
    EXPECT_EQ(platform::readMachineValue(prefix.path(), uninstallKey, "InstallLocation"), std::nullopt);
    // A folder named system.reg must give nullopt rather than an error.
    fs::create_directory(prefix / "system.reg");
    EXPECT_EQ(platform::readMachineValue(prefix.path(), uninstallKey, "InstallLocation"), std::nullopt);
    // The folder is removed first so that a file can take its place.
    fs::remove(prefix / "system.reg");
    // There are three broken lines: a value with no closing quote, a name with no "=", and a value
    // ending in a lone backslash. Each gives nullopt rather than partial text.
    platform::writeFileAtomic(prefix / "system.reg",
                              "[Software\\\\A] 1\n\"Open\"=\"no end\n\"Name\n\"Back\"=\"trailing\\");
    for (const char* name : {"Open", "Name", "Back"})
        EXPECT_EQ(platform::readMachineValue(prefix.path(), "Software\\A", name), std::nullopt) << name;
}

// A non-empty WINEPREFIX wins. Empty and unset both fall back to HOME with ".wine" appended.
TEST(WinePrefix, EnvironmentElseHomeWine)
{
    platformtest::EnvironmentGuard environment;
    environment.set("HOME", "/home/player");
    environment.set("WINEPREFIX", "/games/aoe3-prefix");
    EXPECT_EQ(platform::winePrefix(), fs::path("/games/aoe3-prefix"));
    // An empty WINEPREFIX counts as unset, not as a path.
    environment.set("WINEPREFIX", "");
    EXPECT_EQ(platform::winePrefix(), fs::path("/home/player/.wine"));
    environment.unset("WINEPREFIX");
    EXPECT_EQ(platform::winePrefix(), fs::path("/home/player/.wine"));
}

// Drive letters resolve through the prefix's dosdevices links, and each part of the path is
// matched against existing folders without regard to case. From the first part that does not
// exist, the rest is kept as written. A trailing backslash stays a trailing slash, and a path
// without a drive only has its backslashes turned into slashes.
TEST(WindowsToUnixPath, MapsDrivesThroughThePrefix)
{
    TempDir prefix;
    TempDir elsewhere;
    fs::create_directories(prefix / "drive_c" / "Program Files (x86)" / "Microsoft Games" /
                           "Age of Empires III");
    fs::create_directories(prefix / "dosdevices");
    // The relative target "../drive_c" is resolved from dosdevices, so C: lands on prefix/drive_c.
    fs::create_directory_symlink("../drive_c", prefix / "dosdevices" / "c:");
    // The d: link points outside the prefix; the expected result goes through the link's target,
    // not through dosdevices/d:.
    fs::create_directory_symlink(elsewhere.path(), prefix / "dosdevices" / "d:");
    const std::string game =
        (prefix / "drive_c" / "Program Files (x86)" / "Microsoft Games" / "Age of Empires III").string();
    struct Case {
        const char* windows;
        std::string expected;
    };
    // For "Missing\\Folder" as an example: "Program Files (x86)" exists and is matched, "Missing"
    // does not, so "/Missing/Folder/" is appended as written.
    const Case cases[] = {
        {"C:\\Program Files (x86)\\Microsoft Games\\Age of Empires III\\", game + "/"},
        {"c:\\Program Files (x86)\\Microsoft Games\\Age of Empires III", game},
        {"C:\\PROGRAM FILES (X86)\\microsoft games\\age of empires iii\\", game + "/"},
        {"C:\\Program Files (x86)\\Missing\\Folder\\",
         (prefix / "drive_c" / "Program Files (x86)").string() + "/Missing/Folder/"},
        {"D:\\Games\\AoE3\\", elsewhere.path().string() + "/Games/AoE3/"},
        {"C:\\", (prefix / "drive_c").string() + "/"},
        {"relative\\folder\\", "relative/folder/"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(platform::windowsToUnixPath(prefix.path(), c.windows).string(), c.expected) << c.windows;
}

// Without a dosdevices folder, C: still maps to drive_c and "games" still finds "Games". Another
// letter such as E: gets no fallback: it maps to dosdevices/e: as written, unresolved.
TEST(WindowsToUnixPath, DriveCWithoutDosDevicesIsDriveC)
{
    TempDir prefix;
    fs::create_directories(prefix / "drive_c" / "Games");
    EXPECT_EQ(platform::windowsToUnixPath(prefix.path(), "C:\\games\\AoE3\\").string(),
              (prefix / "drive_c" / "Games" / "AoE3").string() + "/");
    EXPECT_EQ(platform::windowsToUnixPath(prefix.path(), "E:\\x").string(),
              (prefix / "dosdevices" / "e:" / "x").string());
}

namespace {

// Keys are tried in the order of the call, not the order of sections in the file. An empty value
// is passed over when a later key holds a non-empty one, but it is still returned when nothing
// else is found. A key with no such value at all gives nullopt.
TEST(FirstMachineValue, TakesTheFirstKeyThatHoldsTheValueWhereverItStandsInTheFile)
{
    // The 32-bit section stands first in the file, yet the native key is listed first in the call,
    // so its "C:\\native" wins.
    const std::string wowFirst = "WINE REGISTRY Version 2\n\n"
                                 "[Software\\\\Wow6432Node\\\\Game] 1\n\"Path\"=\"C:\\\\wow\"\n\n"
                                 "[Software\\\\Game] 1\n\"Path\"=\"C:\\\\native\"\n";
    // The native Path is empty, so the 32-bit key's value is taken. The text also ends without a
    // final newline.
    const std::string emptyNative = "WINE REGISTRY Version 2\n\n"
                                    "[Software\\\\Game] 1\n\"Path\"=\"\"\n\n"
                                    "[Software\\\\Wow6432Node\\\\Game] 1\n\"Path\"=\"C:\\\\wow\"";
    // This text has no header line and uses CRLF line ends; the empty value is still found and
    // returned as "".
    const std::string onlyEmpty = "[Software\\\\Game] 1\r\n\"Path\"=\"\"\r\n";
    // A line far longer than any a registry holds is passed over, the lines after it still count.
    const std::string overlong =
        "[Software\\\\Game] 1\n\"Other\"=\"" + std::string(3 << 20, 'x') + "\"\n\"Path\"=\"C:\\\\after\"\n";
    const struct {
        std::string text;
        std::optional<std::string> expected;
    } cases[] = {
        {wowFirst, "C:\\native"},
        {emptyNative, "C:\\wow"},
        {onlyEmpty, ""},
        {overlong, "C:\\after"},
        {"[Software\\\\Other] 1\n\"Path\"=\"C:\\\\x\"\n", std::nullopt},
    };
    for (const auto& c : cases) {
        TempDir prefix;
        platform::writeFileAtomic(prefix / "system.reg", c.text);
        // Key names and the value name are given in other cases than the file uses ("SOFTWARE",
        // "WOW6432Node", "path").
        EXPECT_EQ(platform::firstMachineValue(prefix.path(),
                                              {"SOFTWARE\\Game", "Software\\WOW6432Node\\Game"}, "path"),
                  c.expected)
            << c.text.substr(0, 60);
    }
    TempDir none;
    // A prefix without system.reg yields no value for any key.
    EXPECT_FALSE(platform::firstMachineValue(none.path(), {"Software\\Game"}, "Path"));
}

} // namespace
