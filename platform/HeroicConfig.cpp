// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/HeroicConfig.h"

#include "platform/ConfigFiles.h"
#include "platform/JsonMembers.h"

namespace fs = std::filesystem;

namespace platform {

namespace {

// Relative to the home folder, native Heroic before the Flatpak one.
const char* const kConfigFolders[] = {
    ".config/heroic",
    ".var/app/com.heroicgameslauncher.hgl/config/heroic",
};

} // namespace

HeroicConfig::HeroicConfig(fs::path home) : home_(std::move(home)) {}

std::vector<fs::path> HeroicConfig::configFolders() const
{
    std::vector<fs::path> folders;
    // Without a home no folder is named at all.
    if (home_.empty())
        return folders;
    for (const char* folder : kConfigFolders)
        folders.push_back(home_ / folder);
    return folders;
}

std::vector<fs::path> HeroicConfig::foldersNamedIn(const fs::path& configFolder) const
{
    // config.json comes first, before every file that ConfigFiles::in() returns from GamesConfig.
    std::vector<fs::path> files{configFolder / "config.json"};
    for (fs::path& file : ConfigFiles::in(configFolder / "GamesConfig", ".json"))
        files.push_back(std::move(file));
    std::vector<fs::path> folders;
    for (const fs::path& file : files) {
        const auto text = ConfigFiles::read(file);
        // A file that cannot be read adds no folders and does not stop the others.
        if (!text)
            continue;
        for (fs::path& folder : prefixFoldersOf(*text, home_))
            folders.push_back(std::move(folder));
    }
    return folders;
}

std::vector<fs::path> HeroicConfig::prefixFoldersOf(std::string_view json, const fs::path& home)
{
    std::vector<fs::path> folders;
    for (const std::string& value : jsonStringMembers(json, "winePrefix")) {
        // A value for which ConfigFiles::folderNamed() returns nothing is dropped; the home is
        // passed on so that it can resolve values below "~".
        if (auto folder = ConfigFiles::folderNamed(value, home))
            folders.push_back(std::move(*folder));
    }
    return folders;
}

} // namespace platform
