// SPDX-License-Identifier: GPL-3.0-or-later
#include "tests/game/ProgramMachine.h"

#include "model/EntryIdSource.h"
#include "model/ListAndTableUpdate.h"
#include "model/ListComposition.h"
#include "model/NuggetListDocument.h"
#include "pages/NuggetGrid.h"

#include <QAbstractButton>
#include <QAbstractSpinBox>
#include <QLineEdit>
#include <QStyle>
#include <QStyleOptionSpinBox>
#include <QTest>

#include <gtest/gtest.h>

#include <fstream>
#include <iterator>
#include <stdexcept>

namespace gametest {

ProgramMachine::ProgramMachine(const StandInMachine::Options& options,
                               const std::function<void(const StandInMachine&)>& beforeStart)
    : machine(options)
{
    if (beforeStart)
        beforeStart(machine);
    reopenWindows();
}

void ProgramMachine::reopenWindows()
{
    // The old windows are destroyed before the new ones are created, so there is never more than
    // one set of windows on the machine's files.
    windows.reset();
    windows = std::make_unique<ProgramWindows>(machine.boxes, machine.root / "bin/trovalis");
    if (!windows->create(machine.environment()))
        throw std::runtime_error("the start-up sequence ended the program");
    // Shown so that visibility checks, such as the one in click, see the main window's controls as
    // a player would.
    main().show();
    // Copying treasures pauses between steps; the tests do not wait.
    session().setPause([](std::chrono::milliseconds) {});
}

ProgramMachine::~ProgramMachine()
{
    // Windows of their own (the dialogs) go before the main window they point to.
    windows.reset();
}

// The dialog is looked up by object name on every call; a window of that name that is not a
// ListFileDialog counts as none. Because control() falls back on this lookup, a name missing from
// the main window throws here when no file dialog exists.
dialogs::ListFileDialog& ProgramMachine::fileDialog()
{
    auto* dialog = qobject_cast<dialogs::ListFileDialog*>(windows->dialog(QStringLiteral("TDialogForm")));
    if (!dialog)
        throw std::runtime_error("no file dialog");
    return *dialog;
}

// The ASSERT macros return only from this function: the current test fails and the click is
// skipped. A hidden button is refused because a player could not press it.
void ProgramMachine::click(const char* buttonName)
{
    auto* button = control<QAbstractButton>(buttonName);
    ASSERT_NE(button, nullptr) << buttonName;
    ASSERT_TRUE(button->isVisible()) << buttonName;
    QTest::mouseClick(button, Qt::LeftButton);
}

void ProgramMachine::chooseEditRow(int row)
{
    auto* grid = control<pages::NuggetGrid>("NewNuggetListForEdit");
    // The click lands on the viewport at the row's centre, as a mouse would; the assertion checks
    // that the grid's selection followed it.
    QTest::mouseClick(grid->viewport(), Qt::LeftButton, {}, grid->rowRect(row).center());
    ASSERT_EQ(grid->selectedRow(), row);
}

void ProgramMachine::typeTreasureName(const QString& name)
{
    // A click gives the focus only within the active window.
    main().activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&main()));
    auto* field = control<QLineEdit>("NewNuggetName");
    QTest::mouseClick(field, Qt::LeftButton);
    // Everything is selected first, so the typed name replaces the field's old text instead of
    // being added to it.
    field->selectAll();
    QTest::keyClicks(field, name);
}

// The up arrow's rectangle is taken from the widget's own style, using an option filled in the way
// the spin box draws itself. The click then hits the arrow wherever the current style places it.
void ProgramMachine::clickSpinUp(const char* spinName)
{
    auto* spin = control<QAbstractSpinBox>(spinName);
    ASSERT_NE(spin, nullptr) << spinName;
    QStyleOptionSpinBox option;
    option.initFrom(spin);
    option.rect = spin->rect();
    option.subControls = QStyle::SC_SpinBoxUp | QStyle::SC_SpinBoxDown | QStyle::SC_SpinBoxFrame;
    option.buttonSymbols = spin->buttonSymbols();
    option.stepEnabled = QAbstractSpinBox::StepUpEnabled | QAbstractSpinBox::StepDownEnabled;
    option.frame = spin->hasFrame();
    const QRect up = spin->style()->subControlRect(QStyle::CC_SpinBox, &option, QStyle::SC_SpinBoxUp, spin);
    QTest::mouseClick(spin, Qt::LeftButton, {}, up.center());
}

void ProgramMachine::openFileDialog(const char* startButton, const char* editionButton)
{
    click(startButton);
    // RBCL is left as the dialog opens with it; only another edition's radio button is clicked.
    if (std::string(editionButton) != "RBCL")
        click(editionButton);
}

void ProgramMachine::createList(const QString& name, const char* editionButton)
{
    openFileDialog("CreateEmptyNuggetXML", editionButton);
    // The name is put into the field with setText, not typed key by key; "Action" then confirms
    // the dialog.
    control<QLineEdit>("NuggetfileName")->setText(name);
    click("Action");
}

void ProgramMachine::openList(const QString& name, const char* editionButton)
{
    openFileDialog("OpenNuggetXMLForEdit", editionButton);
    control<QLineEdit>("NuggetfileName")->setText(name);
    click("Action");
}

model::EditionProfile ProgramMachine::profile(model::Edition edition) const
{
    return model::SelectEdition(edition, machine.workFolder(), machine.gameFolder());
}

std::filesystem::path ProgramMachine::writeList(model::Edition edition, const std::string& name,
                                                std::size_t count) const
{
    const model::EditionProfile editionProfile = profile(edition);
    // Replace overwrites an existing list of that name, so writing the same name twice starts from
    // an empty list.
    model::NuggetListDocument::CreateEmptyListFile(editionProfile, name, model::ExistingListFile::Replace);
    const model::NuggetListDocument catalogue =
        model::NuggetListDocument::load(editionProfile.OriginalCataloguePath, edition);
    model::EntryIdSource ids;
    // The pause does nothing, so copying treasures does not wait between steps.
    model::ListComposition composition(editionProfile, name, ids, [](std::chrono::milliseconds) {});
    for (std::size_t index = 0; index < count; ++index) {
        const std::vector<model::NuggetRow> rows = catalogue.catalogueRows();
        // The index wraps around the catalogue: with ten catalogue rows, a count of 12 adds rows 0
        // to 9 and then rows 0 and 1 again.
        composition.AddNuggetsToList(model::TransferMode::One, rows.at(index % rows.size()).key);
    }
    return editionProfile.ListFile(name);
}

void ProgramMachine::giveOwnStrings(model::Edition edition, const std::filesystem::path& list,
                                    std::size_t treasure) const
{
    model::ListAndTableUpdate update(profile(edition), list);
    // The treasure is picked by its index in the list; at() throws when the index is past the end.
    // The shared-list tests later read "[Spieler] fand ihn" back as "%1s fand ihn".
    update.allocateNuggetStrings(update.list().nuggets().at(treasure), "Eigener Text", "[Spieler] fand ihn");
    update.commit();
}

void ProgramMachine::expectNoUnexpectedBoxes() const
{
    // The first check finds boxes that no test expected. The second finds enqueued answers that
    // were never used, which means a box the test expected did not come.
    EXPECT_TRUE(machine.boxes.unexpected().empty())
        << machine.boxes.unexpected().size()
        << " unexpected box(es), the first: " << machine.boxes.unexpected().front().text.toStdString();
    EXPECT_EQ(machine.boxes.pendingAnswers(), 0u) << "an expected box did not come";
}

std::string readBytes(const std::filesystem::path& file)
{
    // Binary mode returns the bytes unchanged, with no newline translation; a file that cannot be
    // opened throws with its path instead of reading as empty.
    std::ifstream in(file, std::ios::binary);
    if (!in)
        throw std::runtime_error("cannot read " + file.string());
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

} // namespace gametest
