// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "model/GameSearchReport.h"

#include <filesystem>
#include <optional>
#include <string>
#include <vector>

namespace model {

// Looks for the game where Linux players keep it, in this order: the uninstall key in the Wine
// prefix the program was started for, then in ~/.wine; the Steam libraries; the prefixes of
// launchers (see platform::LauncherPrefixes: Proton prefixes of games added to Steam, Lutris,
// Bottles, Heroic, PlayOnLinux, CrossOver). In every prefix a Windows Steam client's libraries are
// searched too. Every prefix is read once and every installation comes once, however many ways
// lead to them.
class GameInstallationSearch {
public:
    // `winePrefix` is $WINEPREFIX, else ~/.wine; an empty `home` searches nothing below a home.
    GameInstallationSearch(std::filesystem::path winePrefix, std::filesystem::path home);

    GameSearchReport run() const;

    // The installations of one prefix the player pointed at (its uninstall key, a Windows Steam
    // client inside it), and where its key names a folder without the game.
    static GameSearchReport searchPrefix(const std::filesystem::path& prefix);

    // The Windows path that the uninstall key of the prefix names; nothing when it has none.
    static std::optional<std::string> registeredLocation(const std::filesystem::path& prefix);

private:
    std::filesystem::path winePrefix_;
    std::filesystem::path home_;
};

} // namespace model
