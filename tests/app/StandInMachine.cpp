// SPDX-License-Identifier: GPL-3.0-or-later
#include "tests/app/StandInMachine.h"

#include "app/StartupSequence.h"
#include "platform/gui/FontRegistry.h"
#include "resources/CarriedData.h"
#include "tools/standin/StandinGenerator.h"

// Takes the oldest queued answer, which may itself be an empty optional standing for a queued
// cancel; when the queue is empty, the question is counted in unansweredQuestions and cancelled
// the same way, so a test tells the two cases apart only by that counter.
template <class Answer>
std::optional<Answer> StandInMachine::nextAnswer(std::deque<std::optional<Answer>>& answers)
{
    if (answers.empty()) {
        ++unansweredQuestions;
        return std::nullopt;
    }
    const std::optional<Answer> answer = answers.front();
    answers.pop_front();
    return answer;
}

StandInMachine::StandInMachine(const Options& options)
{
    // The Documents folder is created even for an uninstalled machine, so the documentsFolder that
    // environment() hands over always exists.
    std::filesystem::create_directories(root / "home/Documents");
    // Without an installation nothing is generated and gameFolder_ stays an empty path.
    if (!options.installed)
        return;
    standin::StandinOptions standinOptions;
    // The Prefix layout writes into root/prefix, the same folder environment() gives as
    // winePrefix; any other layout writes below home().
    standinOptions.prefix = options.layout == standin::StandinLayout::Prefix ? root / "prefix" : home();
    standinOptions.layout = options.layout;
    standinOptions.editions = options.editions;
    standinOptions.wow64Only = options.wow64Only;
    // Zero keeps the generator's own default count of strings.
    if (options.strings > 0)
        standinOptions.strings = options.strings;
    gameFolder_ = standin::StandinGenerator(standinOptions).run();
}

// The Borrowed tag makes root point at the existing folder instead of creating a fresh one, and
// gameFolder_ is taken as given.
StandInMachine::StandInMachine(const std::filesystem::path& folder, const std::filesystem::path& gameFolder)
    : root(testsupport::TempDir::Borrowed{}, folder), gameFolder_(gameFolder)
{
}

std::filesystem::path StandInMachine::addInstallation(standin::StandinLayout layout,
                                                      const std::vector<std::string>& editions) const
{
    standin::StandinOptions standinOptions;
    standinOptions.prefix = home();
    standinOptions.layout = layout;
    standinOptions.editions = editions;
    return standin::StandinGenerator(standinOptions).run();
}

QString StandInMachine::settingsFile() const
{
    return QString::fromStdString((home() / ".config/Trovalis/Trovalis.conf").string());
}

StartupEnvironment StandInMachine::environment()
{
    StartupEnvironment environment;
    environment.documentsFolder = root / "home/Documents";
    environment.winePrefix = root / "prefix";
    environment.homeFolder = home();
    environment.commandLineGameFolder = commandLineGameFolder;
    environment.settingsFile = settingsFile();
    // Records the offered folders before answering, so a test can check each list shown, in order,
    // even when the answer is a cancel.
    environment.chooseInstallation = [this](const std::vector<model::GameInstallation>& installations) {
        std::vector<std::filesystem::path> folders;
        for (const model::GameInstallation& installation : installations)
            folders.push_back(installation.folder);
        installationChoicesShown.push_back(folders);
        return nextAnswer(installationAnswers);
    };
    environment.chooseFolder = [this] {
        ++foldersAsked;
        return nextAnswer(folderAnswers);
    };
    environment.isProcessRunning = [this](const std::string& executable) {
        return runningProcesses.count(executable) > 0;
    };
    environment.carriedItem = [this](const QString& item) {
        // Only the item "Pic" is replaced, and only while brokenPictures holds bytes; every other
        // item comes from the real carried data.
        if (item == QStringLiteral("Pic") && brokenPictures)
            return *brokenPictures;
        return resources::carriedItem(item);
    };
    environment.registerFont = [](const QByteArray& bytes) {
        return platform::registerApplicationFont(bytes);
    };
    environment.pumpMessages = [this] {
        if (onPump)
            onPump();
    };
    // The environment keeps this pointer and its callbacks capture this, so it must not outlive
    // the machine.
    environment.messageBoxes = &boxes;
    return environment;
}

bool StandInMachine::start()
{
    // A fresh environment is built on each start, so answers and settings changed between starts
    // take effect.
    const StartupEnvironment startEnvironment = environment();
    return StartupSequence(startEnvironment).run();
}

std::filesystem::path StandInMachine::workFolder() const
{
    return root / "home/Documents/My Games/Age of Empires 3";
}
