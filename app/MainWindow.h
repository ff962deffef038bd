// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "app/SessionState.h"
#include "dialogs/FileDialogMode.h"
#include "pages/ListController.h"
#include "pages/ListSession.h"
#include "platform/GameLock.h"

#include <QWidget>

#include <filesystem>
#include <optional>

class QLabel;
class QLayout;
class QPushButton;
class QTabWidget;
struct StartupEnvironment;

namespace pages {
class CompositionPage;
class EditorPage;
} // namespace pages

namespace platform {
class MessageBoxes;
}

// The main window: the start view with its four buttons, the list view (the page control with
// the composition page and the editor page), and the button at the bottom that ends the program
// or leads back to the start view.
class MainWindow : public QWidget {
    Q_OBJECT

public:
    MainWindow(platform::MessageBoxes& boxes, std::filesystem::path executable, QWidget* parent = nullptr);

    // Runs the start-up sequence; false when the program must end.
    bool FormCreate(const StartupEnvironment& environment);

    SessionState& session() { return session_; }
    QTabWidget* pageControl() const { return PG_; }
    // The state of the open list that the pages and the dialogs share.
    pages::ListSession& listSession() { return listSession_; }
    // Fills and refreshes the two pages of the list view.
    pages::ListController& listController() { return *listController_; }
    pages::CompositionPage& compositionPage() { return *composition_; }
    pages::EditorPage& editorPage() { return *editor_; }

    // Shows the session's active list (edition and name set before): fills both pages, picks the
    // page by the number of treasures and switches to the list view. False, with the message shown
    // and the start view kept, when the list cannot be read.
    bool openList(pages::ListController::ListOpening opening);

    // Bringing a list file in (dropped on the window, or --import): asks for the file operations
    // dialog in mode New with that file, unless an edit is pending or a dialog is open. A file that
    // is not there is refused with a message.
    void requestImport(const std::filesystem::path& file);

    void showListView();
    void showStartView();
    void centreOnScreen();

signals:
    void fileDialogRequested(dialogs::FileDialogMode mode);
    void importRequested(const std::filesystem::path& file);

protected:
    void closeEvent(QCloseEvent* event) override;
    void dragEnterEvent(QDragEnterEvent* event) override;
    void dropEvent(QDropEvent* event) override;

private:
    void buildStartView();
    void buildListView();
    QLayout* buildBottom();
    void applyWindowFont(const std::optional<QString>& fontFamily);
    void showGameFolder();
    void MainCloseClick();
    void ResetClick();
    bool editPending() const;

    platform::MessageBoxes& boxes_;
    std::filesystem::path executable_;
    SessionState session_;
    // Held while the window lives: one program per game.
    std::optional<platform::GameLock> gameLock_;
    pages::ListSession listSession_;

    // The start view: the panel with the versions' pictures and its buttons, and the game folder.
    QWidget* startView_ = nullptr;
    QWidget* Startpanel_ = nullptr;
    QLabel* AppLabel_ = nullptr;
    QTabWidget* PG_ = nullptr;
    pages::CompositionPage* composition_ = nullptr;
    pages::EditorPage* editor_ = nullptr;
    pages::ListController* listController_ = nullptr;
    QPushButton* MainClose_ = nullptr;
    QLabel* makerNotice_ = nullptr;
    // Below the start view: the game folder the program works on, so that the player sees which
    // installation the lists go into.
    QLabel* gameFolderLabel_ = nullptr;
};
