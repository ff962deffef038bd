// SPDX-License-Identifier: GPL-3.0-or-later
#include "app/ProgramWindows.h"

#include "app/MainWindow.h"
#include "app/StartupEnvironment.h"
#include "app/Version.h"
#include "dialogs/ListFileDialog.h"
#include "dialogs/ListShareHandler.h"
#include "dialogs/SelectionDialog.h"
#include "dialogs/SelectionDialogs.h"
#include "game/GameActivation.h"
#include "pages/EditorSaveHandler.h"

#include <array>
#include <stdexcept>
#include <string>
#include <utility>

namespace {

// In creation order, after the main window.
const std::array<const char*, 10> kDialogs{{
    "TDialogForm",
    "TPictureForm",
    "TMapForm",
    "TConvertForm",
    "TResourceForm",
    "TSpawnForm",
    "TGuardianForm",
    "TAnimGuardianForm",
    "TTechsForm",
    "TTargetForm",
}};

// The file operations dialog opens from the start buttons and shows the chosen list in the main
// window.
std::unique_ptr<QDialog> createFileDialog(MainWindow& main)
{
    auto dialog = std::make_unique<dialogs::ListFileDialog>(
        main, main.listSession(), main.listController(),
        [&main](pages::ListController::ListOpening opening) { return main.openList(opening); },
        main.font().family(), main.session().editions);
    QObject::connect(&main, &MainWindow::fileDialogRequested, dialog.get(),
                     &dialogs::ListFileDialog::openFor);
    QObject::connect(&main, &MainWindow::importRequested, dialog.get(),
                     [form = dialog.get()](const std::filesystem::path& file) { form->openForImport(file); });
    return dialog;
}

// "Speichern", "Diese Liste im Spiel verwenden" and "Standardliste verwenden" of the editor page;
// both handlers live as long as the main window.
void connectSavingAndInstalling(MainWindow& main)
{
    new pages::EditorSaveHandler(main.listSession(), main.listController(), main.editorPage(), &main);
    new game::GameActivation(main.listSession(), main.listController(), main.editorPage(), main, &main);
}

} // namespace

ProgramWindows::ProgramWindows(platform::MessageBoxes& boxes, std::filesystem::path executable)
    : boxes_(boxes), executable_(std::move(executable))
{
}

ProgramWindows::~ProgramWindows() = default;

bool ProgramWindows::create(const StartupEnvironment& environment)
{
    main_ = std::make_unique<MainWindow>(boxes_, executable_);
    if (!main_->FormCreate(environment))
        return false;
    // The selection dialogs open from the editor page's buttons; the connector lives as long as
    // the main window.
    auto* selection = new dialogs::SelectionDialogs(
        dialogs::SelectionDialogs::contextOf(*main_, main_->listSession(), main_->listController(),
                                             main_->editorPage(), main_->font().family()),
        main_.get());
    for (const char* className : kDialogs) {
        const QString name = QString::fromLatin1(className);
        dialogs_.push_back(name == QStringLiteral("TDialogForm") ? createFileDialog(*main_)
                                                                 : selection->create(name));
        if (!dialogs_.back())
            throw std::logic_error("no dialog for " + std::string(className));
    }
    connectSavingAndInstalling(*main_);
    listShare_ = new dialogs::ListShareHandler(main_->listSession(), main_->compositionPage(),
                                               trovalisVersion, main_.get());
    return true;
}

QDialog* ProgramWindows::dialog(const QString& className) const
{
    for (const auto& dialog : dialogs_) {
        if (dialog->objectName() == className)
            return dialog.get();
    }
    return nullptr;
}
