#pragma once

#include "model/GameInstallation.h"

#include <filesystem>
#include <vector>

namespace model {

// Looks for the game where Linux players keep it, in this order: the uninstall key in the Wine
// prefix the program was started for, then in ~/.wine; the Steam libraries; the prefixes of
// Lutris (its games configuration, ~/Games) and Bottles. In every prefix a Windows Steam client's
// libraries are searched too. Every installation comes once, however many ways lead to it.
class GameInstallationSearch {
public:
    // `winePrefix` is $WINEPREFIX, else ~/.wine; an empty `home` searches nothing below a home.
    GameInstallationSearch(std::filesystem::path winePrefix, std::filesystem::path home);

    std::vector<GameInstallation> run() const;

    // The folder that the uninstall key of the prefix names, mapped into the prefix; nothing when
    // the prefix has no such key.
    static std::optional<std::filesystem::path> registeredFolder(const std::filesystem::path& prefix);

private:
    static void addRegistered(const std::filesystem::path& prefix, GameInstallation::Origin origin,
                              std::vector<GameInstallation>& found);
    static void addFromSteam(const std::vector<std::filesystem::path>& libraries,
                             std::vector<GameInstallation>& found);
    static void addOnce(std::vector<GameInstallation>& found, GameInstallation installation);

    std::filesystem::path winePrefix_;
    std::filesystem::path home_;
};

} // namespace model
