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

std::string vdfQuoted(const std::string& text)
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
    return std::string("\t") + vdfQuoted(index) + "\n\t{\n\t\t\"path\"\t\t" + vdfQuoted(path) +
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
    case StandinLayout::FlatpakSteam: {
        const fs::path home = fs::absolute(target);
        return writeSteam(home / ".var/app/com.valvesoftware.Steam/.local/share/Steam",
                          home / ".var/app/com.valvesoftware.Steam/SteamLibrary");
    }
    }
    throw std::invalid_argument("unknown layout");
}

} // namespace standin
