#include "app/StartupEnvironment.h"

#include "platform/KnownFolders.h"
#include "platform/ProcessList.h"
#include "platform/Registry.h"
#include "platform/gui/FontRegistry.h"
#include "resources/CarriedData.h"

#include <QCoreApplication>

StartupEnvironment StartupEnvironment::forThisMachine(platform::MessageBoxes& boxes)
{
    StartupEnvironment environment;
    environment.documentsFolder = platform::documentsFolder();
    environment.winePrefix = platform::winePrefix();
    environment.isProcessRunning = [](const std::string& executable) {
        return platform::isProcessRunning(executable);
    };
    environment.carriedItem = [](const QString& item) { return resources::carriedItem(item); };
    environment.registerFont = [](const QByteArray& bytes) {
        return platform::registerApplicationFont(bytes);
    };
    environment.pumpMessages = [] { QCoreApplication::processEvents(); };
    environment.messageBoxes = &boxes;
    return environment;
}
