#pragma once

#include <QByteArray>
#include <QString>

#include <filesystem>
#include <functional>
#include <optional>
#include <string>

class QWidget;

namespace platform {
class MessageBoxes;
}

// Everything the start-up sequence and the reset take from the machine, gathered so that tests
// can hand in a stand-in game, a scripted message box and a process list of their own.
struct StartupEnvironment {
    std::filesystem::path documentsFolder;
    std::filesystem::path winePrefix;
    std::function<bool(const std::string& executable)> isProcessRunning;
    std::function<QByteArray(const QString& item)> carriedItem;
    std::function<std::optional<QString>(const QByteArray& fontBytes)> registerFont;
    std::function<void()> pumpMessages;
    platform::MessageBoxes* messageBoxes = nullptr;
    QWidget* dialogParent = nullptr;

    // The real machine: the user's Documents folder, the Wine prefix, /proc, the carried data
    // built into the program, Qt's font database.
    static StartupEnvironment forThisMachine(platform::MessageBoxes& boxes);
};
