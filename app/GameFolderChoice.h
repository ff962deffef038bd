#pragma once

#include "app/StartupEnvironment.h"
#include "model/GameInstallation.h"

#include <QString>

#include <filesystem>
#include <optional>
#include <vector>

// Settles which game folder the program works on, first hit wins: the folder named with
// --game-folder, the folder the player chose earlier, the installations the search finds (the
// player picks one when there are several), and last the player's own choice of a folder.
class GameFolderChoice {
public:
    explicit GameFolderChoice(const StartupEnvironment& environment);

    // The game folder, ending in a separator; nothing when the program must end (the message has
    // been shown then, or the player cancelled).
    std::optional<std::filesystem::path> find() const;

    // Why a folder is not the game's, naming what it lacks; empty when it holds the game.
    static QString refusal(const std::filesystem::path& folder);

private:
    std::optional<std::filesystem::path> fromCommandLine() const;
    std::optional<std::filesystem::path> remembered() const;
    std::optional<std::filesystem::path> pickFound(const std::vector<model::GameInstallation>& found) const;
    std::optional<std::filesystem::path> askPlayer() const;
    void remember(const std::filesystem::path& folder) const;
    void showError(const QString& text) const;

    const StartupEnvironment& environment_;
};
