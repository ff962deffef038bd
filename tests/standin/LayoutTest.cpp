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

const char* const uninstallKey =
    "SOFTWARE\\Microsoft\\Windows\\CurrentVersion\\Uninstall\\{70F8B183-99EB-4304-BA35-080E2DFFD2A3}";

fs::path generateLayout(const StandinRun& run, StandinLayout layout)
{
    auto options = run.options();
    options.prefix = run.root() / "home";
    options.layout = layout;
    options.editions = {"WC"};
    return standin::StandinGenerator(options).run();
}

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
        EXPECT_FALSE(fs::exists(run.root() / "home/.wine"));
    }
    StandinRun native;
    generateLayout(native, StandinLayout::Steam);
    EXPECT_TRUE(
        fs::equivalent(native.root() / "home/.steam/steam", native.root() / "home/.local/share/Steam"));
}

TEST(StandinLayout, NamesAreTakenAndOthersRefused)
{
    EXPECT_EQ(standin::StandinOptions::parse({"--layout", "flatpak-steam", "home"}).layout,
              StandinLayout::FlatpakSteam);
    EXPECT_EQ(standin::StandinOptions::parse({"--layout", "bottles", "home"}).layout, StandinLayout::Bottles);
    EXPECT_EQ(standin::StandinOptions::parse({"home"}).layout, StandinLayout::Prefix);
    EXPECT_THROW(standin::StandinOptions::parse({"--layout", "Steam", "home"}), std::invalid_argument);
    EXPECT_THROW(standin::StandinOptions::parse({"--layout", "home"}), std::invalid_argument);
    EXPECT_EQ(standin::StandinOptions::parse({"--layout", "lutris-yml", "home"}).layout,
              StandinLayout::LutrisYml);
    EXPECT_EQ(standin::StandinOptions::parse({"--layout", "steam-in-wine", "home"}).layout,
              StandinLayout::SteamInWine);
    EXPECT_NE(standin::StandinOptions::usage().find(
                  "wine|steam|flatpak-steam|lutris|bottles|lutris-yml|steam-in-wine"),
              std::string::npos);
}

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

} // namespace
} // namespace standintest
