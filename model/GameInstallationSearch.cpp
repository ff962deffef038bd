// SPDX-License-Identifier: GPL-3.0-or-later
#include "model/GameInstallationSearch.h"

#include "platform/Files.h"
#include "platform/LauncherPrefixes.h"
#include "platform/Registry.h"
#include "platform/SteamLibraries.h"

#include <algorithm>

namespace fs = std::filesystem;
using platform::Launcher;

namespace model {

namespace {

const char* const kUninstallKey =
    "SOFTWARE\\Microsoft\\Windows\\CurrentVersion\\Uninstall\\{70F8B183-99EB-4304-BA35-080E2DFFD2A3}";
const char* const kUninstallKeyWow64 = "SOFTWARE\\WOW6432Node\\Microsoft\\Windows\\CurrentVersion\\Uninstall"
                                       "\\{70F8B183-99EB-4304-BA35-080E2DFFD2A3}";

// Two paths name the same folder when they resolve to the same one: ~/wine-link/drive_c and
// ~/.wine/drive_c are one installation.
fs::path identity(const fs::path& folder)
{
    std::error_code error;
    const fs::path canonical = fs::canonical(folder, error);
    return error ? folder.lexically_normal() : canonical;
}

// One run of the search: what it found and where it looked, each prefix read once.
class SearchRun {
public:
    // The prefix's uninstall key, then a Windows Steam client inside it; false when the prefix
    // was read before.
    bool visitPrefix(const fs::path& prefix, Launcher launcher)
    {
        if (!firstTime(visitedPrefixes_, prefix))
            return false;
        addRegistered(prefix, launcher);
        const std::vector<fs::path> libraries = platform::SteamLibraries::librariesInPrefix(prefix);
        for (const fs::path& library : libraries)
            report_.places.push_back({Launcher::Steam, library, true, 0});
        addFromSteam(libraries);
        return true;
    }

    // $WINEPREFIX or ~/.wine: named to the player whether it is there or not.
    void visitWinePrefix(const fs::path& prefix)
    {
        if (!firstTime(wineFolders_, prefix))
            return;
        const bool exists = platform::isRegularFile(prefix / "system.reg");
        report_.places.push_back({Launcher::Wine, prefix, exists, exists ? 1u : 0u});
        if (exists)
            visitPrefix(prefix, Launcher::Wine);
    }

    void visitSteam(const std::vector<fs::path>& libraries)
    {
        for (const fs::path& library : libraries)
            report_.places.push_back({Launcher::Steam, library, true, 0});
        addFromSteam(libraries);
    }

    void visitLaunchers(const platform::LauncherPrefixes& launchers)
    {
        const std::vector<platform::LauncherPrefix> prefixes = launchers.prefixes();
        for (const platform::LauncherPlace& place : launchers.places()) {
            const auto count =
                std::count_if(prefixes.begin(), prefixes.end(),
                              [&](const platform::LauncherPrefix& p) { return p.place == place.folder; });
            report_.places.push_back({place.launcher, place.folder, platform::isFolder(place.folder),
                                      static_cast<std::size_t>(count)});
        }
        for (const platform::LauncherPrefix& prefix : prefixes)
            visitPrefix(prefix.prefix, prefix.launcher);
    }

    GameSearchReport take() { return std::move(report_); }

private:
    static bool firstTime(std::vector<fs::path>& seen, const fs::path& folder)
    {
        fs::path key = identity(folder);
        if (std::find(seen.begin(), seen.end(), key) != seen.end())
            return false;
        seen.push_back(std::move(key));
        return true;
    }

    void addRegistered(const fs::path& prefix, Launcher launcher)
    {
        const auto location = GameInstallationSearch::registeredLocation(prefix);
        if (!location)
            return;
        const fs::path folder = platform::windowsToUnixPath(prefix, *location);
        if (auto installation = GameInstallation::inspect(folder, launcher, prefix))
            addOnce(std::move(*installation));
        else
            report_.registeredWithoutGame.push_back({prefix, *location, folder});
    }

    void addFromSteam(const std::vector<fs::path>& libraries)
    {
        const platform::SteamLibraries::FolderTest holdsGame = [](const fs::path& folder) {
            return GameFolderContents::of(folder).holdsGame();
        };
        for (const fs::path& library : libraries) {
            for (const fs::path& folder : platform::SteamLibraries::findFoldersIn(library, holdsGame)) {
                if (auto installation = GameInstallation::inspect(folder, Launcher::Steam, library))
                    addOnce(std::move(*installation));
            }
        }
    }

    void addOnce(GameInstallation installation)
    {
        if (firstTime(installationFolders_, installation.folder))
            report_.installations.push_back(std::move(installation));
    }

    GameSearchReport report_;
    std::vector<fs::path> visitedPrefixes_;
    std::vector<fs::path> wineFolders_;
    std::vector<fs::path> installationFolders_;
};

} // namespace

GameInstallationSearch::GameInstallationSearch(fs::path winePrefix, fs::path home)
    : winePrefix_(std::move(winePrefix)), home_(std::move(home))
{
}

std::optional<std::string> GameInstallationSearch::registeredLocation(const fs::path& prefix)
{
    // Both keys in one reading: a prefix's registry runs to megabytes.
    std::optional<std::string> location =
        platform::firstMachineValue(prefix, {kUninstallKey, kUninstallKeyWow64}, "InstallLocation");
    if (!location || location->empty())
        return std::nullopt;
    return location;
}

GameSearchReport GameInstallationSearch::run() const
{
    SearchRun search;
    if (!winePrefix_.empty())
        search.visitWinePrefix(winePrefix_);
    if (!home_.empty())
        search.visitWinePrefix(home_ / ".wine");
    const std::vector<fs::path> steamLibraries = platform::SteamLibraries(home_).libraries();
    search.visitSteam(steamLibraries);
    search.visitLaunchers(platform::LauncherPrefixes(home_, steamLibraries));
    return search.take();
}

GameSearchReport GameInstallationSearch::searchPrefix(const fs::path& prefix)
{
    SearchRun search;
    search.visitPrefix(prefix, Launcher::Wine);
    return search.take();
}

} // namespace model
