// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "model/GameSearchReport.h"
#include "platform/Launcher.h"

#include <QString>

#include <filesystem>

// The German texts that tell the player what the game search found and where it looked.
class GameSearchText {
public:
    // "Es konnte keine Installation ... gefunden werden! ..." followed by whereLooked().
    static QString notFound(const model::GameSearchReport& report, const std::filesystem::path& home);

    // The uninstall keys that name a folder without the game, each with that folder, then the
    // places searched, one line for each launcher that has one, and the launchers that have none.
    static QString whereLooked(const model::GameSearchReport& report, const std::filesystem::path& home);

    // "Die Registry des Wine-Präfixes »…« nennt als Installationsordner des Spiels »C:\…«: " and
    // why that folder is not the game's.
    static QString registeredWithoutGame(const model::RegisteredFolderWithoutGame& registered,
                                         const std::filesystem::path& home);

    // How an installation was found, for the list the player picks from: "Wine-Präfix »…«",
    // "Steam-Bibliothek »…«", "Präfix von Lutris »…«", ...
    static QString origin(const model::GameInstallation& installation);

    // The launcher's name as the player knows it.
    static QString launcherName(platform::Launcher launcher);

    // A folder as the places list shows it: below the home folder as "~/...".
    static QString placeShown(const std::filesystem::path& folder, const std::filesystem::path& home);
};
