#include "model/GameInstallationSearch.h"

#include "platform/Registry.h"
#include "platform/SteamLibraries.h"
#include "platform/WinePrefixes.h"

#include <algorithm>

namespace fs = std::filesystem;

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

} // namespace

GameInstallationSearch::GameInstallationSearch(fs::path winePrefix, fs::path home)
    : winePrefix_(std::move(winePrefix)), home_(std::move(home))
{
}

std::optional<fs::path> GameInstallationSearch::registeredFolder(const fs::path& prefix)
{
    // Both keys in one reading: a prefix's registry runs to megabytes.
    const std::optional<std::string> location =
        platform::firstMachineValue(prefix, {kUninstallKey, kUninstallKeyWow64}, "InstallLocation");
    if (!location || location->empty())
        return std::nullopt;
    return platform::windowsToUnixPath(prefix, *location);
}

std::vector<GameInstallation> GameInstallationSearch::run() const
{
    using Origin = GameInstallation::Origin;
    std::vector<GameInstallation> found;
    std::vector<fs::path> visited;
    // Each prefix once, however many ways lead to it: its uninstall key, then a Windows Steam
    // client inside it.
    const auto visit = [&](const fs::path& prefix, Origin origin) {
        const fs::path key = identity(prefix);
        if (std::find(visited.begin(), visited.end(), key) != visited.end())
            return;
        visited.push_back(key);
        addRegistered(prefix, origin, found);
        addFromSteam(platform::SteamLibraries::librariesInPrefix(prefix), found);
    };
    if (!winePrefix_.empty())
        visit(winePrefix_, Origin::WineRegistry);
    if (!home_.empty())
        visit(home_ / ".wine", Origin::WineRegistry);
    addFromSteam(platform::SteamLibraries(home_).libraries(), found);
    for (const fs::path& prefix : platform::managedWinePrefixes(home_))
        visit(prefix, Origin::GameManagerPrefix);
    return found;
}

void GameInstallationSearch::addFromSteam(const std::vector<fs::path>& libraries,
                                          std::vector<GameInstallation>& found)
{
    const platform::SteamLibraries::FolderTest holdsGame = [](const fs::path& folder) {
        return GameFolderContents::of(folder).holdsGame();
    };
    for (const fs::path& library : libraries) {
        for (const fs::path& folder : platform::SteamLibraries::findFoldersIn(library, holdsGame)) {
            if (auto installation =
                    GameInstallation::inspect(folder, GameInstallation::Origin::SteamLibrary, library))
                addOnce(found, std::move(*installation));
        }
    }
}

void GameInstallationSearch::addRegistered(const fs::path& prefix, GameInstallation::Origin origin,
                                           std::vector<GameInstallation>& found)
{
    const auto folder = registeredFolder(prefix);
    if (!folder)
        return;
    if (auto installation = GameInstallation::inspect(*folder, origin, prefix))
        addOnce(found, std::move(*installation));
}

void GameInstallationSearch::addOnce(std::vector<GameInstallation>& found, GameInstallation installation)
{
    const fs::path key = identity(installation.folder);
    const bool known = std::any_of(found.begin(), found.end(), [&](const GameInstallation& other) {
        return identity(other.folder) == key;
    });
    if (!known)
        found.push_back(std::move(installation));
}

} // namespace model
