// SPDX-License-Identifier: GPL-3.0-or-later
#include "app/StartupEnvironment.h"

#include "app/GameFolderDialog.h"
#include "app/InstallationChoiceDialog.h"
#include "app/RememberedGameFolder.h"

#include "platform/KnownFolders.h"
#include "platform/Registry.h"
#include "platform/gui/FontRegistry.h"
#include "resources/CarriedData.h"

#include <QCoreApplication>

// isProcessRunning, showProgress and dialogParent stay unset here. An empty process check looks at
// this machine's processes, no progress is shown until a caller sets showProgress, and the dialogs
// get no parent.
StartupEnvironment StartupEnvironment::forThisMachine(platform::MessageBoxes& boxes,
                                                      const std::filesystem::path& gameFolder)
{
    StartupEnvironment environment;
    environment.documentsFolder = platform::documentsFolder();
    environment.winePrefix = platform::winePrefix();
    environment.homeFolder = platform::homeFolder();
    environment.commandLineGameFolder = gameFolder;
    environment.settingsFile = RememberedGameFolder::settingsFileForThisUser();
    environment.chooseInstallation = [](const std::vector<model::GameInstallation>& installations) {
        return InstallationChoiceDialog::choose(installations, nullptr);
    };
    environment.chooseFolder = [] { return GameFolderDialog::choose(nullptr); };
    environment.carriedItem = [](const QString& item) { return resources::carriedItem(item); };
    environment.registerFont = [](const QByteArray& bytes) {
        return platform::registerApplicationFont(bytes);
    };
    // Unlike the splash window's painting, this processes every pending event, including the
    // player's input.
    environment.pumpMessages = [] { QCoreApplication::processEvents(); };
    environment.messageBoxes = &boxes;
    return environment;
}
