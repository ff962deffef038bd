// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "dialogs/FileDialogMode.h"
#include "model/Edition.h"
#include "model/ExistingListFile.h"
#include "model/ListFileOperations.h"
#include "pages/ListController.h"
#include "platform/gui/FocusReturn.h"

#include <QDialog>
#include <QString>

#include <filesystem>
#include <functional>
#include <optional>
#include <utility>
#include <vector>

class QLabel;
class QLayout;
class QLineEdit;
class QListWidget;
class QPushButton;
class QRadioButton;

namespace pages {
class ListSession;
class PictureBox;
} // namespace pages

namespace dialogs {

// "Dateioperationen": the way from the start view to a list. The player chooses the edition, sees
// its list files and opens, creates or deletes one. While the dialog is shown the main window is
// disabled; opening or creating a list closes the dialog and shows the list view, deleting keeps
// it open.
//
// Like the selection dialogs it is a window of its own, not a child of the main window (which
// would disable it too). Its controls stand in layouts: the form's positions are the look at the
// display font's usual size. When it closes, the focus goes back to the start button that opened
// it, where that is still shown.
class ListFileDialog : public QDialog {
    Q_OBJECT
public:
    // Fills both pages for the session's list and switches the main window to the list view;
    // false (message shown) when the list cannot be shown.
    using ListOpener = std::function<bool(pages::ListController::ListOpening)>;

    // Only the installed editions can be chosen: those the start-up found in the game folder.
    ListFileDialog(QWidget& mainWindow, pages::ListSession& session, pages::ListController& lists,
                   ListOpener openList, const QString& fontFamily, const model::EditionSet& installedEditions);

    // The size of the form, at the display font's usual size.
    static QSize clientSize() { return {470, 459}; }
    static QString dialogCaption(FileDialogMode mode);
    static QString actionCaption(FileDialogMode mode);
    static QString abortCaption(FileDialogMode mode);
    // The button texts: the captions with their Alt letters.
    static QString actionText(FileDialogMode mode);
    static QString abortText(FileDialogMode mode);

    // The start buttons' handler: disables the main window, shows the dialog for the mode with the
    // Classic edition chosen and lists that edition's files.
    void openFor(FileDialogMode mode);
    // Bringing a list in (a file dropped on the main window, --import): the dialog in mode New with
    // the file's name proposed and the edition of the file's form chosen where the form tells;
    // confirming copies the file into that edition's list folder and shows it.
    void openForImport(const std::filesystem::path& file);
    FileDialogMode mode() const { return mode_; }
    // The file being brought in; empty while the dialog creates, opens or deletes lists.
    const std::filesystem::path& importFile() const { return importFile_; }

    // VersionClick for the edition whose button is selected.
    void VersionClick();
    // NewXmlFileListClick: the selected list name into the name box.
    void NewXmlFileListClick();
    // ActionClick: open, create or delete the named list. True when the action was carried out.
    bool ActionClick();
    // AbortClick: back to the main window, nothing undone.
    void AbortClick();
    // FillListFileBox: the names of the folder's list files, and the name proposed for the mode.
    void FillListFileBox(const std::filesystem::path& folder);

public slots:
    // Escape ends here.
    void reject() override;

protected:
    void showEvent(QShowEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void createControls();
    QLayout* editionColumn();
    QLayout* nameColumn();
    QRadioButton* makeEditionButton(model::Edition edition);
    void FormShow();
    model::ListFileOperations operations() const;
    bool refused(const model::ListFileOutcome& outcome);
    bool openList(const std::string& listName);
    bool createList(const std::string& listName);
    model::ListFileOutcome writeNewList(const std::string& listName, model::ExistingListFile existing) const;
    QString proposedNewName(int listCount) const;
    bool deleteList(const std::string& listName);
    void backToMainWindow();
    void showError(const QString& text);
    void focusName();
    void putName(const QString& name);
    void showNameNote(const QString& characters);
    void hideNameNote();

    QWidget& mainWindow_;
    pages::ListSession& session_;
    pages::ListController& lists_;
    ListOpener openList_;
    const model::EditionSet& installedEditions_;
    FileDialogMode mode_ = FileDialogMode::Open;
    std::filesystem::path importFile_;
    // Enter runs the action when it is released, but only after it was pressed here: the release
    // of the Enter that closed a message box must not run it again.
    bool enterPressed_ = false;
    // Held while the dialog is open.
    std::optional<platform::FocusReturn> focusReturn_;

    // RBCL, RBWC, RBAD: the edition buttons in the order of the editions.
    std::vector<std::pair<model::Edition, QRadioButton*>> editionButtons_;
    pages::PictureBox* Versionsimage_ = nullptr;
    QListWidget* NewXmlFileList_ = nullptr;
    QLabel* ActionOnNuggetLabel_ = nullptr;
    QLineEdit* NuggetfileName_ = nullptr;
    QLabel* NameNote_ = nullptr;
    // The characters the name box left out since the program last put a name into it.
    QString leftOut_;
    QPushButton* Action_ = nullptr;
    QPushButton* Abort_ = nullptr;
};

} // namespace dialogs
