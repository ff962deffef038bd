#pragma once

#include "app/SessionState.h"
#include "app/StartupEnvironment.h"
#include "platform/FileCommit.h"
#include "platform/GameLock.h"
#include "platform/ZipReader.h"

#include <QString>

#include <deque>
#include <exception>
#include <filesystem>
#include <functional>
#include <future>
#include <optional>
#include <string>
#include <vector>

// The start-up sequence that runs once while the splash window is shown: refuses to run while
// the game runs, finds the work and game folders, unpacks the carried data where it is missing,
// makes the one-time backups of the game files, registers the font and rewrites the status file.

class StartupSequence {
public:
    explicit StartupSequence(const StartupEnvironment& environment);

    // False when the program must end (the message has been shown then).
    bool run();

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
    struct CarriedArchive {
        QString item;
        std::string folder;
        std::filesystem::path target;
    };
    std::vector<CarriedArchive> missingArchives() const;
    bool unpackMissingArchives();
    std::function<void(const platform::FileCommit::FileSink&)> unpacking(const platform::ZipReader& archive,
                                                                         const std::string& folder);
    int gameFilesToBackUp() const;
    bool backupMissing(model::Edition edition) const;
    void showProgress(const QString& doing);
    void finishProgress();
    void backUpGameFiles();
    void addBackup(platform::FileCommit& commit, const std::filesystem::path& live,
                   const std::filesystem::path& backup, const std::string& liveBytes, bool liveReplaced);
    // One edition's string table as read, and its new bytes where string 38180 is to get its
    // text; prepared apart from the commit (see startPreparingStringTables).
    struct PreparedTable {
        std::filesystem::path file;
        std::filesystem::path backup;
        std::string bytes;
        std::optional<std::string> changed;
        bool hasNoInformationString = false;
        // Reading or parsing it failed.
        std::exception_ptr failure;
    };
    void startPreparingStringTables();
    static void prepareStringTable(PreparedTable& table);
    void addStringTable(platform::FileCommit& commit, PreparedTable& table);
    void prepareTechTree(platform::FileCommit& commit, std::deque<std::string>& readBytes,
                         const model::EditionFacts& facts);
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
    // Declared before the future, which waits for the thread that fills them when it goes.
    std::vector<PreparedTable> tables_;
    std::future<void> tablesPrepared_;
    // The first start's steps: each file unpacked, each edition's backups.
    struct {
        int done = 0;
        int total = 0;
    } progress_;
};
