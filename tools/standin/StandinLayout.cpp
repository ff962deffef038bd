// SPDX-License-Identifier: GPL-3.0-or-later
#include "tools/standin/StandinLayout.h"

#include "tools/standin/FileWriter.h"
#include "tools/standin/WinePrefixWriter.h"

#include <stdexcept>
#include <system_error>
#include <utility>

namespace fs = std::filesystem;

namespace standin {

namespace {

const std::pair<const char*, StandinLayout> kNames[] = {
    {"wine", StandinLayout::Wine},
    {"steam", StandinLayout::Steam},
    {"flatpak-steam", StandinLayout::FlatpakSteam},
    {"lutris", StandinLayout::Lutris},
    {"bottles", StandinLayout::Bottles},
    {"lutris-yml", StandinLayout::LutrisYml},
    {"steam-in-wine", StandinLayout::SteamInWine},
    {"proton-shortcut", StandinLayout::ProtonShortcut},
    {"playonlinux", StandinLayout::PlayOnLinux},
    {"crossover", StandinLayout::CrossOver},
    {"heroic", StandinLayout::Heroic},
};

// Steam's number for Age of Empires III: Complete Collection.
const char* const kSteamAppId = "105450";

fs::path writePrefix(const fs::path& prefix, const std::string& installLocation, bool wow64Only)
{
    const WinePrefixWriter writer(prefix);
    const fs::path gameFolder = writer.folderFor(installLocation);
    writer.write(installLocation, wow64Only);
    return gameFolder;
}

// In quotes, with backslash and quote escaped: how Steam's VDF files and JSON both spell the
// paths the stand-in writes (which hold no control characters).
std::string quoted(const std::string& text)
{
    std::string quoted = "\"";
    for (const char c : text) {
        if (c == '\\' || c == '"')
            quoted += '\\';
        quoted += c;
    }
    return quoted + "\"";
}

std::string libraryEntry(const char* index, const std::string& path, const char* apps)
{
    return std::string("\t") + quoted(index) + "\n\t{\n\t\t\"path\"\t\t" + quoted(path) +
           "\n\t\t\"label\"\t\t\"\"\n\t\t\"contentid\"\t\t\"4123456789012345678\"\n\t\t\"totalsize\"\t\t\"0\""
           "\n"
           "\t\t\"apps\"\n\t\t{\n" +
           apps + "\t\t}\n\t}\n";
}

// A root that holds Steam's own runtime and a second library on another disk that holds the game,
// as Steam writes them.
std::string libraryFolders(const std::string& root, const std::string& library)
{
    return "\"libraryfolders\"\n{\n" +
           libraryEntry("0", root, "\t\t\t\"228980\"\t\t\"734521938\"\n\t\t\t\"1493710\"\t\t\"1184350\"\n") +
           libraryEntry("1", library,
                        (std::string("\t\t\t\"") + kSteamAppId + "\"\t\t\"4294967296\"\n").c_str()) +
           "}\n";
}

void linkFolder(const fs::path& target, const fs::path& link)
{
    fs::create_directories(link.parent_path());
    std::error_code ignored;
    fs::remove(link, ignored);
    fs::create_directory_symlink(target, link);
}

// Steam's root and a second library; the names are the paths as libraryfolders.vdf spells them.
fs::path writeSteam(const fs::path& root, const fs::path& library, const std::string& rootName,
                    const std::string& libraryName);

fs::path writeSteam(const fs::path& root, const fs::path& library)
{
    return writeSteam(root, library, root.string(), library.string());
}

// A Lutris game file as Lutris writes it, naming the prefix.
std::string lutrisGameFile(const fs::path& prefix, const fs::path& gameFolder)
{
    return "game:\n  exe: " + (gameFolder / "age3.exe").string() + "\n  prefix: " + prefix.string() +
           "\nname: Age of Empires III\nrunner: wine\nslug: age-of-empires-iii\nsystem: {}\nwine:\n"
           "  version: lutris-GE-Proton8-26-x86_64\n";
}

fs::path writeLutrisYml(const fs::path& home, const std::string& installLocation, bool wow64Only)
{
    const fs::path prefix = home / ".local/share/wineprefixes/age-of-empires-iii";
    const fs::path game = writePrefix(prefix, installLocation, wow64Only);
    FileWriter::write(home / ".config/lutris/games/age-of-empires-iii-1700000000.yml",
                      lutrisGameFile(prefix, game));
    return game;
}

// The Windows Steam client in ~/.wine, its second library on drive D: (a folder in the home).
fs::path writeSteamInWine(const fs::path& home)
{
    const fs::path prefix = home / ".wine";
    const WinePrefixWriter writer(prefix);
    writer.writeWithoutGame();
    const fs::path drive = home / "Spiele" / "WindowsSteam";
    fs::create_directories(drive);
    writer.mapDrive('d', drive);
    return writeSteam(prefix / "drive_c" / "Program Files (x86)" / "Steam", drive / "SteamLibrary",
                      "C:\\Program Files (x86)\\Steam", "D:\\SteamLibrary");
}

// The id Steam gives a game added from outside it: its shortcut's CRC with the top bit set.
const char* const kShortcutId = "2936743117";

// The game's installer in a prefix as the launcher made it: a 64-bit prefix puts a 32-bit
// installer's key below Wow6432Node and its default folder below "Program Files (x86)".
fs::path installIn(const fs::path& prefix, WinePrefixWriter::Arch arch, std::string installLocation)
{
    if (arch == WinePrefixWriter::Arch::Win64 &&
        installLocation == WinePrefixWriter::defaultInstallLocation())
        installLocation = WinePrefixWriter::defaultInstallLocationOn64Bit();
    const WinePrefixWriter writer(prefix, arch);
    const fs::path gameFolder = writer.folderFor(installLocation);
    writer.writeAsInstalled(installLocation);
    return gameFolder;
}

// Steam's root with no game of its own, and the Proton prefix of the disc copy added to it; Proton
// keeps its version and the files it put into the prefix beside it.
fs::path writeProtonShortcut(const fs::path& home, const std::string& installLocation)
{
    const fs::path root = home / ".local/share/Steam";
    fs::create_directories(root / "steamapps" / "common" / "Steamworks Shared");
    FileWriter::write(root / "steamapps" / "libraryfolders.vdf",
                      "\"libraryfolders\"\n{\n" +
                          libraryEntry("0", root.string(), "\t\t\t\"228980\"\t\t\"734521938\"\n") + "}\n");
    linkFolder("../.local/share/Steam", home / ".steam" / "steam");
    linkFolder("../.local/share/Steam", home / ".steam" / "root");
    const fs::path compatData = root / "steamapps" / "compatdata" / kShortcutId;
    FileWriter::write(compatData / "version", "8.0-104\n");
    FileWriter::write(compatData / "tracked_files", "drive_c/windows/system32/d3d11.dll\n");
    const fs::path game = installIn(compatData / "pfx", WinePrefixWriter::Arch::Win64, installLocation);
    fs::create_directories(compatData / "pfx" / "drive_c" / "users" / "steamuser");
    return game;
}

// PlayOnLinux makes 32-bit prefixes by default, notes their architecture and Wine version beside
// the registry and starts the game through a shortcut script that names the prefix.
fs::path writePlayOnLinux(const fs::path& home, const std::string& installLocation)
{
    const fs::path prefix = home / ".PlayOnLinux" / "wineprefix" / "AgeOfEmpires3";
    const fs::path game = installIn(prefix, WinePrefixWriter::Arch::Win32, installLocation);
    FileWriter::write(prefix / "playonlinux.cfg", "ARCH=x86\nVERSION=4.0.3\n");
    FileWriter::write(home / ".PlayOnLinux" / "shortcuts" / "Age of Empires III",
                      "#!/usr/bin/env playonlinux-bash\n[ \"$PLAYONLINUX\" = \"\" ] && exit 0\n"
                      "source \"$PLAYONLINUX/lib/sources\"\nexport WINEPREFIX=\"" +
                          prefix.string() + "\"\nexport WINEDEBUG=\"-all\"\ncd \"" + game.string() +
                          "\"\nPOL_Wine \"age3.exe\" \"$@\"\n");
    return game;
}

// A CrossOver bottle is a prefix with CrossOver's description of it beside the registry.
fs::path writeCrossOver(const fs::path& home, const std::string& installLocation)
{
    const fs::path bottle = home / ".cxoffice" / "Age of Empires III";
    const fs::path game = installIn(bottle, WinePrefixWriter::Arch::Win64, installLocation);
    FileWriter::write(bottle / "cxbottle.conf",
                      ";; CrossOver bottle settings\n[Bottle]\n\"Encoding\" = \"utf8\"\n"
                      "\"MenuRoot\" = \"Age of Empires III\"\n\"Template\" = \"win10_64\"\n"
                      "\"WineArch\" = \"win64\"\n");
    return game;
}

// Heroic keeps a sideloaded game's prefix below ~/Games/Heroic/Prefixes/default and names it in the
// game's settings file, as its settings name the default folder for new games.
fs::path writeHeroic(const fs::path& home, const std::string& installLocation)
{
    const fs::path prefixes = home / "Games" / "Heroic" / "Prefixes" / "default";
    const fs::path prefix = prefixes / "Age of Empires III";
    const fs::path game = installIn(prefix, WinePrefixWriter::Arch::Win64, installLocation);
    const fs::path settings = home / ".config" / "heroic";
    FileWriter::write(settings / "config.json",
                      "{\n  \"defaultSettings\": {\n    \"defaultInstallPath\": " +
                          quoted((home / "Games" / "Heroic").string()) +
                          ",\n    \"winePrefix\": " + quoted(prefixes.string()) +
                          ",\n    \"wineVersion\": {\n      \"name\": "
                          "\"Wine - Wine-GE-Proton8-26\",\n      \"type\": \"wine\"\n    }\n  },\n"
                          "  \"version\": \"v0\"\n}\n");
    FileWriter::write(settings / "GamesConfig" / "kQ3vTz8cWd1aYx5bRn2sPm.json",
                      "{\n  \"kQ3vTz8cWd1aYx5bRn2sPm\": {\n    \"autoInstallDxvk\": true,\n"
                      "    \"enableEsync\": true,\n    \"language\": \"\",\n    \"wineVersion\": {\n"
                      "      \"bin\": \"/usr/bin/wine\",\n      \"name\": \"Wine Default - wine-8.0\",\n"
                      "      \"type\": \"wine\"\n    },\n    \"winePrefix\": " +
                          quoted(prefix.string()) +
                          ",\n    \"wineCrossoverBottle\": \"Heroic\"\n  },\n  \"version\": \"v0\",\n"
                          "  \"explicit\": true\n}\n");
    return game;
}

fs::path writeSteam(const fs::path& root, const fs::path& library, const std::string& rootName,
                    const std::string& libraryName)
{
    fs::create_directories(root / "steamapps" / "common" / "Steamworks Shared");
    FileWriter::write(root / "steamapps" / "libraryfolders.vdf", libraryFolders(rootName, libraryName));
    const fs::path game = library / "steamapps" / "common" / "Age Of Empires 3" / "bin";
    fs::create_directories(game);
    FileWriter::write(library / "steamapps" / ("appmanifest_" + std::string(kSteamAppId) + ".acf"),
                      std::string("\"AppState\"\n{\n\t\"appid\"\t\t\"") + kSteamAppId +
                          "\"\n\t\"name\"\t\t\"Age of Empires III: Complete Collection\"\n"
                          "\t\"installdir\"\t\t\"Age Of Empires 3\"\n}\n");
    return game;
}

} // namespace

StandinLayout layoutFromName(const std::string& name)
{
    for (const auto& [text, layout] : kNames) {
        if (name == text)
            return layout;
    }
    throw std::invalid_argument("unknown layout \"" + name + "\" (one of " + layoutNames() + ")");
}

std::string layoutNames()
{
    std::string names;
    for (const auto& entry : kNames)
        names += (names.empty() ? "" : "|") + std::string(entry.first);
    return names;
}

fs::path prepareLayout(StandinLayout layout, const fs::path& target, const std::string& installLocation,
                       bool wow64Only)
{
    switch (layout) {
    case StandinLayout::Prefix:
        return writePrefix(target, installLocation, wow64Only);
    case StandinLayout::Wine:
        return writePrefix(target / ".wine", installLocation, wow64Only);
    case StandinLayout::Lutris:
        return writePrefix(target / "Games" / "age-of-empires-iii", installLocation, wow64Only);
    case StandinLayout::Bottles:
        return writePrefix(target / ".local/share/bottles/bottles/Age-of-Empires-III", installLocation,
                           wow64Only);
    case StandinLayout::Steam: {
        // libraryfolders.vdf holds absolute paths.
        const fs::path home = fs::absolute(target);
        const fs::path game = writeSteam(home / ".local/share/Steam", home / "Spiele" / "SteamLibrary");
        // Steam's own links to its root, as the native client makes them.
        linkFolder("../.local/share/Steam", home / ".steam" / "steam");
        linkFolder("../.local/share/Steam", home / ".steam" / "root");
        return game;
    }
    case StandinLayout::LutrisYml:
        return writeLutrisYml(fs::absolute(target), installLocation, wow64Only);
    case StandinLayout::SteamInWine:
        return writeSteamInWine(fs::absolute(target));
    case StandinLayout::ProtonShortcut:
        return writeProtonShortcut(fs::absolute(target), installLocation);
    case StandinLayout::PlayOnLinux:
        return writePlayOnLinux(fs::absolute(target), installLocation);
    case StandinLayout::CrossOver:
        return writeCrossOver(fs::absolute(target), installLocation);
    case StandinLayout::Heroic:
        return writeHeroic(fs::absolute(target), installLocation);
    case StandinLayout::FlatpakSteam: {
        const fs::path home = fs::absolute(target);
        return writeSteam(home / ".var/app/com.valvesoftware.Steam/.local/share/Steam",
                          home / ".var/app/com.valvesoftware.Steam/SteamLibrary");
    }
    }
    throw std::invalid_argument("unknown layout");
}

} // namespace standin
