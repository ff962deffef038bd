// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/LauncherPrefixes.h"
#include "platform/Files.h"
#include "platform/HeroicConfig.h"
#include "platform/JsonMembers.h"
#include "tests/support/TempDir.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace fs = std::filesystem;
using platform::Launcher;
using testsupport::TempDir;
using Paths = std::vector<fs::path>;

namespace {

void makePrefix(const fs::path& prefix)
{
    fs::create_directories(prefix / "drive_c");
    platform::writeFileAtomic(prefix / "system.reg", "WINE REGISTRY Version 2\n");
}

Paths prefixesOf(const platform::LauncherPrefixes& launchers)
{
    Paths prefixes;
    for (const platform::LauncherPrefix& prefix : launchers.prefixes())
        prefixes.push_back(prefix.prefix);
    return prefixes;
}

TEST(LauncherPrefixes, FindsThePrefixesOfEveryLauncherInTheirOrder)
{
    TempDir home;
    const fs::path library = home / "SteamLibrary";
    const struct {
        Launcher launcher;
        fs::path place;
        fs::path prefix;
    } expected[] = {
        // Proton keeps the prefix in pfx/ beside its own files.
        {Launcher::SteamShortcut, library / "steamapps/compatdata",
         library / "steamapps/compatdata/2936743117/pfx"},
        {Launcher::Lutris, home / "Games", home / "Games/alpha"},
        {Launcher::Lutris, home / "Games", home / "Games/zulu"},
        {Launcher::Bottles, home / ".local/share/bottles/bottles",
         home / ".local/share/bottles/bottles/AoE3"},
        {Launcher::Bottles, home / ".var/app/com.usebottles.bottles/data/bottles/bottles",
         home / ".var/app/com.usebottles.bottles/data/bottles/bottles/Spiele"},
        {Launcher::Heroic, home / "Games/Heroic/Prefixes", home / "Games/Heroic/Prefixes/Alt"},
        {Launcher::Heroic, home / "Games/Heroic/Prefixes",
         home / "Games/Heroic/Prefixes/default/Age of Empires III"},
        {Launcher::Heroic, home / "Games/Heroic/Prefixes", home / "Games/Heroic/Prefixes/default/Proton/pfx"},
        {Launcher::PlayOnLinux, home / ".PlayOnLinux/wineprefix",
         home / ".PlayOnLinux/wineprefix/AgeOfEmpires3"},
        {Launcher::CrossOver, home / ".cxoffice", home / ".cxoffice/Age of Empires III"},
    };
    for (const auto& e : expected)
        makePrefix(e.prefix);
    // Neither a folder without a registry nor a file is a prefix, and none is looked for deeper than
    // the launcher keeps them.
    fs::create_directories(home / "Games/nur-ein-ordner/drive_c");
    platform::writeFileAtomic(home / "Games/notiz.txt", "");
    makePrefix(home / ".cxoffice/Flasche/drive_c/tiefer");
    fs::create_directories(library / "steamapps/compatdata/105450");

    const platform::LauncherPrefixes launchers(home.path(), {library});
    const std::vector<platform::LauncherPrefix> found = launchers.prefixes();
    ASSERT_EQ(found.size(), std::size(expected));
    for (std::size_t i = 0; i < found.size(); ++i) {
        SCOPED_TRACE(expected[i].prefix.string());
        EXPECT_EQ(found[i].prefix, expected[i].prefix);
        EXPECT_EQ(found[i].launcher, expected[i].launcher);
        EXPECT_EQ(found[i].place, expected[i].place);
    }

    // Every place is named, there or not, each with its launcher.
    std::vector<std::pair<Launcher, fs::path>> places;
    for (const platform::LauncherPlace& place : launchers.places())
        places.emplace_back(place.launcher, place.folder);
    const std::vector<std::pair<Launcher, fs::path>> expectedPlaces{
        {Launcher::SteamShortcut, library / "steamapps/compatdata"},
        {Launcher::Lutris, home / ".config/lutris/games"},
        {Launcher::Lutris, home / ".var/app/net.lutris.Lutris/config/lutris/games"},
        {Launcher::Lutris, home / "Games"},
        {Launcher::Bottles, home / ".local/share/bottles/bottles"},
        {Launcher::Bottles, home / ".var/app/com.usebottles.bottles/data/bottles/bottles"},
        {Launcher::Heroic, home / ".config/heroic"},
        {Launcher::Heroic, home / ".var/app/com.heroicgameslauncher.hgl/config/heroic"},
        {Launcher::Heroic, home / "Games/Heroic/Prefixes"},
        {Launcher::PlayOnLinux, home / ".PlayOnLinux/wineprefix"},
        {Launcher::CrossOver, home / ".cxoffice"},
    };
    EXPECT_EQ(places, expectedPlaces);

    EXPECT_TRUE(platform::LauncherPrefixes(fs::path(), {}).prefixes().empty());
    EXPECT_TRUE(platform::LauncherPrefixes(fs::path(), {}).places().empty());
}

TEST(LauncherPrefixes, SettingsThatNamePrefixesCountEachPrefixOnceAtTheFirstPlace)
{
    TempDir home;
    const fs::path elsewhere = home / "wine/aoe3";
    const fs::path flatpakElsewhere = home / "flatpak-prefix";
    const fs::path nested = home / "Games/age-of-empires-iii/prefix";
    const fs::path direct = home / "Games/direkt";
    const fs::path heroicProton = home / "Heroic-Proton";
    const fs::path heroicDefault = home / "HeroicPrefixes";
    for (const fs::path& prefix :
         {elsewhere, flatpakElsewhere, nested, direct, heroicProton / "pfx", heroicDefault / "Spiel"})
        makePrefix(prefix);
    // Below a prefix nothing more is looked for.
    platform::writeFileAtomic(direct / "drive_c/system.reg", "");
    fs::create_directories(home / ".config/lutris/games");
    fs::create_directories(home / ".var/app/net.lutris.Lutris/config/lutris/games");
    platform::writeFileAtomic(home / ".config/lutris/games/aoe3-1.yml",
                              "game:\n  prefix: " + elsewhere.string() + "\n");
    // The same prefix through a second game file and through ~/Games.
    platform::writeFileAtomic(home / ".config/lutris/games/aoe3-2.yml",
                              "game:\n  prefix: '" + nested.string() + "'\n");
    platform::writeFileAtomic(home / ".var/app/net.lutris.Lutris/config/lutris/games/x.yml",
                              "game:\n  prefix: \"" + flatpakElsewhere.string() + "\"\n");
    platform::writeFileAtomic(home / ".config/lutris/games/kein-prefix.yml", "game:\n  exe: /x.exe\n");
    // Heroic (Flatpak): a Proton prefix named by a game's settings, a default folder of prefixes
    // named by config.json, and a Lutris prefix named once more.
    const fs::path heroic = home / ".var/app/com.heroicgameslauncher.hgl/config/heroic";
    fs::create_directories(heroic / "GamesConfig");
    platform::writeFileAtomic(heroic / "config.json",
                              "{\"defaultSettings\": {\"winePrefix\": \"" + heroicDefault.string() + "\"}}");
    platform::writeFileAtomic(heroic / "GamesConfig/a.json", "{\"a\": {\"winePrefix\": \"" +
                                                                 heroicProton.string() +
                                                                 "\"}, \"version\": \"v0\"}");
    platform::writeFileAtomic(heroic / "GamesConfig/b.json",
                              "{\"b\": {\"winePrefix\": \"" + elsewhere.string() + "\"}}");
    platform::writeFileAtomic(heroic / "GamesConfig/kaputt.json", "{\"c\": {\"winePrefix\": ");

    const std::vector<platform::LauncherPrefix> found =
        platform::LauncherPrefixes(home.path(), {}).prefixes();
    const Paths expected{elsewhere,           nested, flatpakElsewhere, direct, heroicDefault / "Spiel",
                         heroicProton / "pfx"};
    ASSERT_EQ(prefixesOf(platform::LauncherPrefixes(home.path(), {})), expected);
    EXPECT_EQ(found[0].place, home / ".config/lutris/games");
    EXPECT_EQ(found[3].place, home / "Games");
    EXPECT_EQ(found[5].launcher, Launcher::Heroic);
    EXPECT_EQ(found[5].place, heroic);
}

TEST(LauncherPrefixes, AFolderIsAPrefixWhenItOrItsPfxHoldsARegistry)
{
    TempDir dir;
    makePrefix(dir / "wine");
    makePrefix(dir / "compatdata/1/pfx");
    makePrefix(dir / "beides");
    makePrefix(dir / "beides/pfx");
    fs::create_directories(dir / "leer/pfx");
    EXPECT_EQ(platform::LauncherPrefixes::prefixAt(dir / "wine"), dir / "wine");
    EXPECT_EQ(platform::LauncherPrefixes::prefixAt(dir / "compatdata/1"), dir / "compatdata/1/pfx");
    EXPECT_EQ(platform::LauncherPrefixes::prefixAt(dir / "beides"), dir / "beides");
    EXPECT_EQ(platform::LauncherPrefixes::prefixAt(dir / "leer"), std::nullopt);
    EXPECT_EQ(platform::LauncherPrefixes::prefixAt(dir / "fehlt"), std::nullopt);
}

TEST(HeroicConfig, NamesTheWinePrefixOfEveryGameAndTheDefault)
{
    const fs::path home = "/home/p";
    const struct {
        std::string json;
        Paths expected;
    } cases[] = {
        {R"({"Z1": {"autoInstallDxvk": true, "winePrefix": "/home/p/Games/Heroic/Prefixes/default/AoE III",
            "wineVersion": {"bin": "/usr/bin/wine", "name": "Wine Default", "type": "wine"}},
            "version": "v0", "explicit": true})",
         {"/home/p/Games/Heroic/Prefixes/default/AoE III"}},
        {R"({"defaultSettings": {"winePrefix": "~/Games/Heroic/Prefixes/default"}})",
         {"/home/p/Games/Heroic/Prefixes/default"}},
        // Escapes as JSON writes them, a UTF-16 pair included.
        {R"({"a":{"winePrefix":"\/home\/p\/Spiele \"Z\u00e4hler\" \ud83c\udfae"}})",
         {"/home/p/Spiele \"Zähler\" \xf0\x9f\x8e\xae"}},
        // Two games; a value named like the key is no key; other types and relative paths name nothing.
        {R"({"a": {"winePrefix": "/x"}, "b": {"name": "winePrefix", "winePrefix": "/y"}})", {"/x", "/y"}},
        {R"({"a": {"winePrefix": null}, "b": {"winePrefix": "relativ"}, "c": {"winePrefix": ""}})", {}},
        {R"({"a": {"wineprefix": "/anders"}})", {}},
        // Cut off while Heroic wrote it: what stands before the cut.
        {R"({"a": {"winePrefix": "/x"}, "b": {"winePrefix": "/y)", {"/x"}},
        {"", {}},
    };
    for (const auto& c : cases)
        EXPECT_EQ(platform::HeroicConfig::prefixFoldersOf(c.json, home), c.expected) << c.json;
}

TEST(JsonMembers, ReadsDeepTextsWithoutRecursion)
{
    std::string deep;
    for (int i = 0; i < 200000; ++i)
        deep += "{\"a\":[";
    deep += "{\"winePrefix\": \"/tief\"}";
    EXPECT_EQ(platform::jsonStringMembers(deep, "winePrefix"), std::vector<std::string>{"/tief"});
    EXPECT_EQ(platform::jsonStringMembers("{\"winePrefix\": \"/a\\u00\"}", "winePrefix"),
              std::vector<std::string>{});
    EXPECT_EQ(platform::jsonStringMembers("{\"x\": \"\\ud800 allein\", \"winePrefix\": \"/b\"}", "x"),
              std::vector<std::string>{"\xef\xbf\xbd allein"});
}

} // namespace
