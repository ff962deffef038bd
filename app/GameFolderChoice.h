// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "app/StartupEnvironment.h"
#include "model/GameInstallation.h"
#include "model/GameSearchReport.h"

#include <QString>

#include <filesystem>
#include <optional>
#include <vector>

// Settles which game folder the program works on: the folder named with --game-folder, else the
// folder remembered from an earlier start, else the installations the search finds (the player
// picks one when there are several), and last the player's own choice of a folder. A remembered
// folder that no longer holds the game is never swapped for another in silence: the player is
// told and chooses. The folder the search found or the player chose is remembered.
//
// A folder the player names (with --game-folder or in the folder dialog) stands for the game when
// it holds it, when exactly one game lies up to two levels below it (Steam's folder above bin/),
// or when it is a Wine prefix (a bottle) whose registry names the game.
class GameFolderChoice {
public:
    struct Settled {
        std::filesystem::path folder; // ends in a separator
        // The folder --game-folder named when the game folder is another one (below it, or named
        // by its registry); empty otherwise.
        std::filesystem::path commandLineFolder;
    };

    explicit GameFolderChoice(const StartupEnvironment& environment);

    // The game folder; nothing when the program must end (the message has been shown then, or the
    // player cancelled). Nothing is written before, but the settings.
    std::optional<Settled> find() const;

    // Why a folder is not the game's ("existiert nicht", "ist kein Ordner", what it lacks); empty
    // when it holds the game.
    static QString refusal(const std::filesystem::path& folder);

    // A path as the player reads it: absolute, without "." and "..", without a trailing separator.
    static QString shownPath(const std::filesystem::path& path);

private:
    // The games a folder the player named stands for, or why it stands for none.
    struct NamedFolder {
        std::vector<std::filesystem::path> games;
        QString refusal;
    };
    static NamedFolder readNamedFolder(const std::filesystem::path& folder);
    static QString severalGames(const std::filesystem::path& folder,
                                const std::vector<std::filesystem::path>& games);

    std::optional<Settled> fromCommandLine() const;
    model::GameSearchReport search() const;
    std::optional<std::filesystem::path> afterRememberedIsGone(const std::filesystem::path& remembered) const;
    std::optional<std::filesystem::path> pickFound(const std::vector<model::GameInstallation>& found) const;
    std::optional<std::filesystem::path> askPlayer(const QString& why) const;
    std::optional<std::filesystem::path> chooseFolder() const;
    void remember(const std::filesystem::path& folder) const;
    void showError(const QString& text) const;

    const StartupEnvironment& environment_;
};
