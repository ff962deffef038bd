#include "tests/app/StandInMachine.h"

#include "app/StartupSequence.h"
#include "platform/Registry.h"
#include "platform/gui/FontRegistry.h"
#include "resources/CarriedData.h"
#include "tools/standin/StandinGenerator.h"

StandInMachine::StandInMachine(const Options& options)
{
    std::filesystem::create_directories(root / "home/Documents");
    if (!options.installed)
        return;
    standin::StandinOptions standinOptions;
    standinOptions.prefix = root / "prefix";
    standinOptions.editions = options.editions;
    standinOptions.wow64Only = options.wow64Only;
    standin::StandinGenerator(standinOptions).run();
}

StartupEnvironment StandInMachine::environment()
{
    StartupEnvironment environment;
    environment.documentsFolder = root / "home/Documents";
    environment.winePrefix = root / "prefix";
    environment.isProcessRunning = [this](const std::string& executable) {
        return runningProcesses.count(executable) > 0;
    };
    environment.carriedItem = [this](const QString& item) {
        if (item == QStringLiteral("Pic") && brokenPictures)
            return *brokenPictures;
        return resources::carriedItem(item);
    };
    environment.registerFont = [](const QByteArray& bytes) {
        return platform::registerApplicationFont(bytes);
    };
    environment.pumpMessages = [] {};
    environment.messageBoxes = &boxes;
    return environment;
}

bool StandInMachine::start()
{
    const StartupEnvironment startEnvironment = environment();
    return StartupSequence(startEnvironment).run();
}

std::filesystem::path StandInMachine::workFolder() const
{
    return root / "home/Documents/My Games/Age of Empires 3";
}

std::filesystem::path StandInMachine::gameFolder() const
{
    const auto prefix = root / "prefix";
    const auto location = platform::readMachineValue(
        prefix,
        "SOFTWARE\\Microsoft\\Windows\\CurrentVersion\\Uninstall\\{70F8B183-99EB-4304-BA35-080E2DFFD2A3}",
        "InstallLocation");
    const auto wow64 = platform::readMachineValue(prefix,
                                                  "SOFTWARE\\WOW6432Node\\Microsoft\\Windows\\CurrentVersion"
                                                  "\\Uninstall\\{70F8B183-99EB-4304-BA35-080E2DFFD2A3}",
                                                  "InstallLocation");
    return platform::windowsToUnixPath(prefix, location ? *location : wow64.value_or(""));
}
