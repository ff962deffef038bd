// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/HeroicConfig.h"
#include "platform/LauncherPrefixes.h"
#include "platform/LutrisConfig.h"
#include "platform/Registry.h"
#include "platform/SteamLibraries.h"
#include "tests/standin/GeneratedTable.h"
#include "tests/standin/StandinRun.h"
#include "tools/standin/StandinGenerator.h"
#include "tools/standin/StandinLayout.h"

#include <gtest/gtest.h>

#include <stdexcept>
#include <string>
#include <vector>

namespace fs = std::filesystem;

namespace standintest {
namespace {

using standin::StandinLayout;

// Gives the registry key that the Wine-prefix layouts must fill with the game's InstallLocation.
const char* const uninstallKey =
    "SOFTWARE\\Microsoft\\Windows\\CurrentVersion\\Uninstall\\{70F8B183-99EB-4304-BA35-080E2DFFD2A3}";

// Copies the run's options and points the prefix at root/home, so each layout builds its launcher
// folders inside a fake home. Only the WC edition is generated. The result is the game folder that
// the generator reports.
fs::path generateLayout(const StandinRun& run, StandinLayout layout)
{
    auto options = run.options();
    options.prefix = run.root() / "home";
    options.layout = layout;
    options.editions = {"WC"};
    return standin::StandinGenerator(options).run();
}

// For each layout, reads InstallLocation from that prefix's registry and maps it to a Unix path.
// It then checks that the path is the generated game folder; fs::equivalent resolves links. Each
// case gets its own StandinRun, so no layout sees another's files.
TEST(StandinLayout, PrefixLayoutsPutTheGameWhereTheirUninstallKeyPoints)
{
    struct Case {
        StandinLayout layout;
        const char* prefix;
    };
    const Case cases[] = {
        {StandinLayout::Wine, ".wine"},
        {StandinLayout::Lutris, "Games/age-of-empires-iii"},
        {StandinLayout::Bottles, ".local/share/bottles/bottles/Age-of-Empires-III"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.prefix);
        StandinRun run;
        const fs::path game = generateLayout(run, c.layout);
        const fs::path prefix = run.root() / "home" / c.prefix;
        const auto location = platform::readMachineValue(prefix, uninstallKey, "InstallLocation");
        ASSERT_TRUE(location);
        EXPECT_TRUE(fs::equivalent(platform::windowsToUnixPath(prefix, *location), game));
        EXPECT_TRUE(fs::is_regular_file(game / "age3x.exe"));
        EXPECT_TRUE(fs::is_regular_file(game / "data/stringtablex.xml"));
    }
}

// libraryfolders.vdf must list exactly two libraries: the Steam root first, and a second library
// that holds the game under steamapps/common/.../bin.
TEST(StandinLayout, SteamLayoutsPutTheGameInASecondLibraryThatTheRootNames)
{
    struct Case {
        StandinLayout layout;
        const char* root;
    };
    const Case cases[] = {
        {StandinLayout::Steam, ".local/share/Steam"},
        {StandinLayout::FlatpakSteam, ".var/app/com.valvesoftware.Steam/.local/share/Steam"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.root);
        StandinRun run;
        const fs::path game = generateLayout(run, c.layout);
        const fs::path root = run.root() / "home" / c.root;
        const auto libraries = platform::SteamLibraries::libraryPaths(
            GeneratedTable::readBytes(root / "steamapps/libraryfolders.vdf"));
        ASSERT_EQ(libraries.size(), 2u);
        EXPECT_TRUE(fs::equivalent(libraries[0], root));
        EXPECT_EQ(game, libraries[1] / "steamapps/common/Age Of Empires 3/bin");
        EXPECT_TRUE(fs::is_regular_file(game / "age3x.exe"));
        EXPECT_TRUE(fs::is_directory(game / "data"));
        // Checks that a Steam layout creates no Wine prefix in the fake home.
        EXPECT_FALSE(fs::exists(run.root() / "home/.wine"));
    }
    // For the native Steam layout, home/.steam/steam must resolve to the same folder as
    // .local/share/Steam.
    StandinRun native;
    generateLayout(native, StandinLayout::Steam);
    EXPECT_TRUE(
        fs::equivalent(native.root() / "home/.steam/steam", native.root() / "home/.local/share/Steam"));
}

// Layout names are lower case with hyphens. "Steam" is refused, so matching is case-sensitive.
// Without --layout the result is StandinLayout::Prefix.
TEST(StandinLayout, NamesAreTakenAndOthersRefused)
{
    EXPECT_EQ(standin::StandinOptions::parse({"--layout", "flatpak-steam", "home"}).layout,
              StandinLayout::FlatpakSteam);
    EXPECT_EQ(standin::StandinOptions::parse({"--layout", "bottles", "home"}).layout, StandinLayout::Bottles);
    EXPECT_EQ(standin::StandinOptions::parse({"home"}).layout, StandinLayout::Prefix);
    EXPECT_THROW(standin::StandinOptions::parse({"--layout", "Steam", "home"}), std::invalid_argument);
    // Here "home" is taken as the layout name and is not one, so parse throws.
    EXPECT_THROW(standin::StandinOptions::parse({"--layout", "home"}), std::invalid_argument);
    EXPECT_EQ(standin::StandinOptions::parse({"--layout", "lutris-yml", "home"}).layout,
              StandinLayout::LutrisYml);
    EXPECT_EQ(standin::StandinOptions::parse({"--layout", "steam-in-wine", "home"}).layout,
              StandinLayout::SteamInWine);
    for (const auto& [name, layout] : {std::pair{"proton-shortcut", StandinLayout::ProtonShortcut},
                                       std::pair{"playonlinux", StandinLayout::PlayOnLinux},
                                       std::pair{"crossover", StandinLayout::CrossOver},
                                       std::pair{"heroic", StandinLayout::Heroic}})
        EXPECT_EQ(standin::StandinOptions::parse({"--layout", name, "home"}).layout, layout) << name;
    // The names are checked as one substring of usage(), so their order and the "|" separators
    // must match.
    EXPECT_NE(standin::StandinOptions::usage().find("wine|steam|flatpak-steam|lutris|bottles|lutris-yml|steam-in-"
                                                    "wine|proton-shortcut|playonlinux|crossover|heroic"),
              std::string::npos);
}

// The prefix is found only through the Lutris yml file, and no home/Games folder may exist. The
// registry inside that prefix must still point at the game.
TEST(StandinLayout, LutrisYmlNamesAPrefixOutsideGames)
{
    StandinRun run;
    const fs::path game = generateLayout(run, StandinLayout::LutrisYml);
    const fs::path home = run.root() / "home";
    const auto prefix = platform::LutrisConfig::prefixOf(
        GeneratedTable::readBytes(home / ".config/lutris/games/age-of-empires-iii-1700000000.yml"), home);
    ASSERT_TRUE(prefix);
    EXPECT_FALSE(fs::exists(home / "Games"));
    const auto location = platform::readMachineValue(*prefix, uninstallKey, "InstallLocation");
    ASSERT_TRUE(location);
    EXPECT_TRUE(fs::equivalent(platform::windowsToUnixPath(*prefix, *location), game));
}

// Steam inside a prefix writes no uninstall key, so the game is found through the libraries read
// from the prefix. The second library lies on drive D:, which maps to home/Spiele/WindowsSteam.
TEST(StandinLayout, SteamInWineKeepsTheGameInALibraryOnDriveD)
{
    StandinRun run;
    const fs::path game = generateLayout(run, StandinLayout::SteamInWine);
    const fs::path prefix = run.root() / "home/.wine";
    EXPECT_FALSE(platform::readMachineValue(prefix, uninstallKey, "InstallLocation"))
        << "Steam writes no such key";
    const auto libraries = platform::SteamLibraries::librariesInPrefix(prefix);
    ASSERT_EQ(libraries.size(), 2u);
    EXPECT_TRUE(fs::equivalent(libraries[1] / "steamapps/common/Age Of Empires 3/bin", game));
    EXPECT_TRUE(
        fs::equivalent(platform::windowsToUnixPath(prefix, "D:\\"), run.root() / "home/Spiele/WindowsSteam"));
    EXPECT_TRUE(fs::is_regular_file(game / "age3x.exe"));
}

// A win64 prefix gets the WOW6432Node key with a "Program Files (x86)" path, and the win32
// PlayOnLinux prefix gets the plain key with "Program Files". prefixAt must find the prefix from
// the launcher folder; for ProtonShortcut that is its pfx subfolder.
TEST(StandinLayout, LauncherLayoutsLeaveThePrefixAsTheLauncherAndA32BitInstallerDo)
{
    const char* const wowKey = "SOFTWARE\\WOW6432Node\\Microsoft\\Windows\\CurrentVersion\\Uninstall\\"
                               "{70F8B183-99EB-4304-BA35-080E2DFFD2A3}";
    const std::string x86Location = "C:\\Program Files (x86)\\Microsoft Games\\Age of Empires III\\";
    const struct {
        StandinLayout layout;
        // The folder the launcher names, and the prefix in it.
        const char* launcherFolder;
        const char* prefix;
        const char* arch;
        const char* key;
        std::string location;
        // A file the launcher keeps beside the registry.
        const char* beside;
    } cases[] = {
        {StandinLayout::ProtonShortcut, ".local/share/Steam/steamapps/compatdata/2936743117",
         ".local/share/Steam/steamapps/compatdata/2936743117/pfx", "#arch=win64", wowKey, x86Location,
         ".local/share/Steam/steamapps/compatdata/2936743117/version"},
        {StandinLayout::PlayOnLinux, ".PlayOnLinux/wineprefix/AgeOfEmpires3", ".PlayOnLinux/wineprefix/AgeOfEmpires3",
         "#arch=win32", uninstallKey, "C:\\Program Files\\Microsoft Games\\Age of Empires III\\",
         ".PlayOnLinux/wineprefix/AgeOfEmpires3/playonlinux.cfg"},
        {StandinLayout::CrossOver, ".cxoffice/Age of Empires III", ".cxoffice/Age of Empires III", "#arch=win64", wowKey,
         x86Location, ".cxoffice/Age of Empires III/cxbottle.conf"},
        {StandinLayout::Heroic, "Games/Heroic/Prefixes/default/Age of Empires III",
         "Games/Heroic/Prefixes/default/Age of Empires III", "#arch=win64", wowKey, x86Location,
         ".config/heroic/GamesConfig/kQ3vTz8cWd1aYx5bRn2sPm.json"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.prefix);
        StandinRun run;
        const fs::path game = generateLayout(run, c.layout);
        const fs::path home = run.root() / "home";
        const fs::path prefix = home / c.prefix;
        EXPECT_EQ(platform::LauncherPrefixes::prefixAt(home / c.launcherFolder), prefix);
        const std::string registry = GeneratedTable::readBytes(prefix / "system.reg");
        // An rfind at position 0 tests that system.reg starts with the header followed by the
        // case's arch line.
        EXPECT_EQ(registry.rfind("WINE REGISTRY Version 2\n;; All keys relative to \\\\Machine\n\n" + std::string(c.arch) + "\n", 0),
                  0u);
        EXPECT_NE(GeneratedTable::readBytes(prefix / "user.reg").find("User\\\\S-1-5-21-0-0-0-1000\n\n" + std::string(c.arch) + "\n"),
                  std::string::npos);
        EXPECT_EQ(platform::readMachineValue(prefix, c.key, "InstallLocation"), c.location);
        // Reads the key that the case does not use, which must be absent.
        EXPECT_FALSE(platform::readMachineValue(prefix, c.key == wowKey ? uninstallKey : wowKey, "InstallLocation"))
            << "a 32-bit installer writes one key only";
        EXPECT_TRUE(fs::equivalent(platform::windowsToUnixPath(prefix, c.location), game));
        EXPECT_TRUE(fs::is_regular_file(game / "age3x.exe"));
        // The file named by beside must exist, so the launcher's own folder is complete.
        EXPECT_TRUE(fs::is_regular_file(home / c.beside)) << c.beside;
    }
}

// Heroic's settings must name the default prefixes folder first, then the game's prefix inside it,
// in that order.
TEST(StandinLayout, HeroicsSettingsNameThePrefixAndItsDefaultFolder)
{
    StandinRun run;
    generateLayout(run, StandinLayout::Heroic);
    const fs::path home = run.root() / "home";
    const fs::path prefixes = home / "Games/Heroic/Prefixes/default";
    EXPECT_EQ(platform::HeroicConfig(home).foldersNamedIn(home / ".config/heroic"),
              (std::vector<fs::path>{prefixes, prefixes / "Age of Empires III"}));
}

} // namespace
} // namespace standintest
