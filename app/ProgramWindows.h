// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QDialog>
#include <QString>

#include <filesystem>
#include <memory>
#include <vector>

class MainWindow;
struct StartupEnvironment;

namespace dialogs {
class ListShareHandler;
}

namespace platform {
class MessageBoxes;
}

// Every window of the program, created once in a fixed order and kept until the program ends;
// windows are only shown and hidden. The main window comes first: its creation runs the start-up
// sequence.
class ProgramWindows {
public:
    ProgramWindows(platform::MessageBoxes& boxes, std::filesystem::path executable);
    ~ProgramWindows();

    // Creates the windows; false when the start-up sequence ended the program.
    bool create(const StartupEnvironment& environment);

    MainWindow& main() { return *main_; }
    // A dialog by its class name ("TDialogForm", "TMapForm", ...), or nullptr.
    QDialog* dialog(const QString& className) const;
    // "Liste weitergeben …" of the composition page (after create()).
    dialogs::ListShareHandler& listShareHandler() { return *listShare_; }

private:
    platform::MessageBoxes& boxes_;
    std::filesystem::path executable_;
    std::unique_ptr<MainWindow> main_;
    std::vector<std::unique_ptr<QDialog>> dialogs_;
    // Owned by the main window.
    dialogs::ListShareHandler* listShare_ = nullptr;
};
