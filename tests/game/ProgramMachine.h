// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "app/MainWindow.h"
#include "app/ProgramWindows.h"
#include "dialogs/ListFileDialog.h"
#include "model/Edition.h"
#include "model/EditionProfile.h"
#include "tests/app/StandInMachine.h"

#include <QString>
#include <QWidget>

#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace gametest {

// The program's windows on a stand-in game, started as the program starts: the start-up sequence
// has prepared the work folder and the backups, the main window shows its start view.
class ProgramMachine {
public:
    ProgramMachine() : ProgramMachine(StandInMachine::Options{}) {}
    // `beforeStart` may change the stand-in game before the program starts on it.
    explicit ProgramMachine(const StandInMachine::Options& options,
                            const std::function<void(const StandInMachine&)>& beforeStart = {});
    ~ProgramMachine();

    // The windows closed and created anew on the files as they are now, as a new start of the
    // program creates them.
    void reopenWindows();

    MainWindow& main() { return windows->main(); }
    dialogs::ListFileDialog& fileDialog();
    pages::ListSession& session() { return main().listSession(); }

    // A control of the main window, or of the file dialog; fails the test when there is none.
    template <class Control> Control* control(const char* name);

    // Clicks a button (of the main window or the file dialog) by name.
    void click(const char* buttonName);
    // A press on the up button of a spin edit, as the player steps it.
    void clickSpinUp(const char* spinName);
    // A click on a row of the editor's grid, which loads its treasure.
    void chooseEditRow(int row);
    // A click into the editor's name field, as the player starts typing, and the name typed.
    void typeTreasureName(const QString& name);
    // "Neu", "Öffnen" or "Löschen", then the edition's radio button ("RBCL", ...).
    void openFileDialog(const char* startButton, const char* editionButton = "RBCL");
    // Through the dialog: a list of that name created or opened in the edition.
    void createList(const QString& name, const char* editionButton = "RBCL");
    void openList(const QString& name, const char* editionButton = "RBCL");

    model::EditionProfile profile(model::Edition edition) const;
    // A list file written straight to disk: the first `count` treasures of the edition's
    // catalogue, copied as the composition page copies them (never saved).
    std::filesystem::path writeList(model::Edition edition, const std::string& name, std::size_t count) const;
    // The treasure at that place of the list gets a pair of strings of the program's own, written
    // into the game's string table and the record as a save writes them.
    void giveOwnStrings(model::Edition edition, const std::filesystem::path& list,
                        std::size_t treasure) const;

    // Every message box shown so far, and the test's expectation that no other box came.
    const std::vector<platform::MessageBoxRequest>& boxes() const { return machine.boxes.shown(); }
    void expectNoUnexpectedBoxes() const;

    StandInMachine machine;
    std::unique_ptr<ProgramWindows> windows;
};

std::string readBytes(const std::filesystem::path& file);

template <class Control> Control* ProgramMachine::control(const char* name)
{
    const QString objectName = QString::fromLatin1(name);
    if (auto* found = main().findChild<Control*>(objectName))
        return found;
    return fileDialog().findChild<Control*>(objectName);
}

} // namespace gametest
