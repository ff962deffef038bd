#pragma once

#include "app/SessionState.h"
#include "app/StartupEnvironment.h"
#include "platform/GameLock.h"

#include <QString>

#include <exception>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

// The start-up sequence that runs once while the splash window is shown: refuses to run while
// the game runs, finds the work and game folders, unpacks the carried data where it is missing,
// makes the one-time backups of the game files, registers the font and rewrites the status file.
namespace platform {
class FileCommit;
}

class StartupSequence {
public:
    explicit StartupSequence(const StartupEnvironment& environment);

    // False when the program must end (the message has been shown then).
    bool run();

    // The work folder below the player's documents folder: "My Games/Age of Empires 3/".
    static std::filesystem::path workFolderIn(const std::filesystem::path& documentsFolder);

    const SessionState& state() const { return state_; }
    // The lock that keeps a second program off this game, taken by run(); whoever takes it over
    // holds it for the program's lifetime.
    std::optional<platform::GameLock> takeGameLock() { return std::move(lock_); }
    // The family of the registered font, or empty when the registration failed.
    const std::optional<QString>& fontFamily() const { return fontFamily_; }

private:
    bool refuseWhileGameRuns();
    void fixWorkFolder();
    bool lockGame();
    bool findGameFolder();
    void noteEditions();
    void completeBrokenCommit();
    void removeLeftTemporaries();
    void createFolderTree();
    bool unpackMissingArchives();
    bool unpackArchive(const QString& item, const std::string& folder);
    void backUpGameFiles();
    void addBackup(platform::FileCommit& commit, const std::filesystem::path& live,
                   const std::filesystem::path& backup, const std::string& liveBytes);
    void prepareStringTable(const std::filesystem::path& live, const std::filesystem::path& backup);
    void prepareTechTree(const model::EditionFacts& facts);
    void backUpForeignNuggetList();
    void recordEarlierOwnStrings();
    std::vector<std::filesystem::path> modLists() const;
    void writeManual();
    void registerFont();
    void rewriteStatusFile();

    // A problem that the start survives: reported, then the sequence goes on.
    void warn(const QString& text);
    void warnAndGoOn(const std::exception& error);
    void showError(const QString& caption, const QString& text);
    std::filesystem::path gameFile(const std::filesystem::path& relative) const;
    // The list folders of every edition below the work folder.
    std::vector<std::filesystem::path> listFolders() const;

    const StartupEnvironment& environment_;
    SessionState state_;
    std::optional<QString> fontFamily_;
    std::optional<platform::GameLock> lock_;
};
