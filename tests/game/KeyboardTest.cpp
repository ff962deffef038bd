// SPDX-License-Identifier: GPL-3.0-or-later
// The program's windows used from the keyboard alone: Tab visits the controls in reading order,
// Enter presses the default (or focused) button, Esc cancels the file dialog, the grids move with
// the arrow keys, Ctrl+S saves a treasure.

#include "pages/EditorPage.h"
#include "pages/NuggetGrid.h"
#include "tests/game/ProgramMachine.h"
#include "tests/support/Readability.h"
#include "tests/support/TabWalk.h"

#include <QAbstractSpinBox>
#include <QLineEdit>
#include <QPushButton>
#include <QTabWidget>
#include <QTest>

#include <gtest/gtest.h>

namespace {

using gametest::ProgramMachine;
using testsupport::joined;
using testsupport::reversedAfterFirst;
using testsupport::tabWalk;

// gtest builds a new fixture for each test, so each test gets its own ProgramMachine in program.
class KeyboardTest : public ::testing::Test {
protected:
    // Looks a control up by its object name and throws when it is missing, so a test fails with
    // the name instead of using a null reference.
    QWidget& control(const char* name)
    {
        QWidget* found = program.control<QWidget>(name);
        if (!found)
            throw std::runtime_error(std::string("no control ") + name);
        return *found;
    }
    // Tab forwards from the table's first control visits the table; Shift+Tab visits it backwards.
    void expectOrder(QWidget& window, const QStringList& order)
    {
        // The order must not be empty, and its first name must name a child of window, because
        // both walks start there.
        QWidget& first = *window.findChild<QWidget*>(order.first());
        // Joining the names compares the whole walk at once, so a failure prints both orders in
        // full.
        EXPECT_EQ(joined(tabWalk(window, first)), joined(order));
        EXPECT_EQ(joined(tabWalk(window, first, true)), joined(reversedAfterFirst(order)));
    }
    void openListView()
    {
        // Writes a CL list named Biberliste and opens it; the tests that call this rely on the
        // page tabs being visible afterwards.
        program.writeList(model::Edition::CL, "Biberliste", 10);
        program.openList(QStringLiteral("Biberliste"));
        ASSERT_TRUE(program.main().pageControl()->isVisible());
    }
    void press(QWidget& target, Qt::Key key, Qt::KeyboardModifiers modifiers = Qt::NoModifier)
    {
        // keyClick sends the press and release straight to target, so the tests set the focus
        // first wherever the window's response depends on it.
        QTest::keyClick(&target, key, modifiers);
    }

    ProgramMachine program;
};

TEST_F(KeyboardTest, StartViewTabsThroughItsButtonsAndEnterOpensTheDialog)
{
    expectOrder(program.main(),
                {"CreateEmptyNuggetXML", "OpenNuggetXMLForEdit", "DeleteNuggetsXML", "Reset", "MainClose"});

    // The button gets focus with the Tab reason, as if Tab had reached it, before Enter is pressed
    // on it.
    QWidget& open = control("OpenNuggetXMLForEdit");
    open.setFocus(Qt::TabFocusReason);
    press(open, Qt::Key_Return);
    ASSERT_TRUE(program.fileDialog().isVisible());
    EXPECT_EQ(program.fileDialog().windowTitle(), "Datei öffnen");
}

TEST_F(KeyboardTest, FileDialogTabsInReadingOrderEnterOpensTheChosenListAndEscCancels)
{
    program.writeList(model::Edition::CL, "Biberliste", 10);
    program.writeList(model::Edition::CL, "Wölfe", 10);
    program.openFileDialog("OpenNuggetXMLForEdit");
    dialogs::ListFileDialog& dialog = program.fileDialog();
    expectOrder(dialog, {"RBCL", "NewXmlFileList", "NuggetfileName", "Action", "Abort"});

    // Esc hides the dialog and leaves the main window enabled for use.
    press(dialog, Qt::Key_Escape);
    EXPECT_FALSE(dialog.isVisible());
    EXPECT_TRUE(program.main().isEnabled());

    // The dialog is opened again for the second half because Esc closed it.
    program.openFileDialog("OpenNuggetXMLForEdit");
    QWidget& files = control("NewXmlFileList");
    files.setFocus(Qt::TabFocusReason);
    // Two Down presses in the file list end on Wölfe, the second of the two lists written above,
    // and the name field follows the choice.
    press(files, Qt::Key_Down);
    press(files, Qt::Key_Down);
    EXPECT_EQ(program.control<QLineEdit>("NuggetfileName")->text(), "Wölfe");
    // Enter in the file list opens the chosen list: the dialog closes, the page tabs show and
    // Wölfe becomes the session's active list.
    press(files, Qt::Key_Return);
    EXPECT_FALSE(dialog.isVisible());
    EXPECT_TRUE(program.main().pageControl()->isVisible());
    EXPECT_EQ(program.session().activeListName(), "Wölfe");
}

TEST_F(KeyboardTest, EnterOnTheFocusedCancelButtonCancelsInsteadOfRunningTheAction)
{
    program.writeList(model::Edition::CL, "Biberliste", 10);
    program.openFileDialog("DeleteNuggetsXML");
    // The name is filled in so that the delete action would have a list to act on if Enter ran it.
    program.control<QLineEdit>("NuggetfileName")->setText(QStringLiteral("Biberliste"));
    QWidget& abort = control("Abort");
    abort.setFocus(Qt::TabFocusReason);
    // Enter goes to the focused Abort button and not to the dialog's action.
    press(abort, Qt::Key_Return);
    EXPECT_FALSE(program.fileDialog().isVisible());
    // The list file is still on disk, which shows that the delete never ran.
    EXPECT_TRUE(std::filesystem::exists(program.profile(model::Edition::CL).ListFile("Biberliste")));
    program.expectNoUnexpectedBoxes();
}

TEST_F(KeyboardTest, CompositionPageTabsFromTheOriginalListOverTheButtonsToTheOwnList)
{
    openListView();
    // Tab 0 of the page control is the composition page walked here.
    program.main().pageControl()->setCurrentIndex(0);
    expectOrder(program.main(), {"OrgNuggetList", "AddSingleNugget", "AddAllNuggets", "RemoveSingleNugget",
                                 "RemoveAllNuggets", "NewNuggetList", "ShareList", "MainClose"});
}

TEST_F(KeyboardTest, EditorPageTabsInReadingOrderOverTheControlsOfTheTreasuresType)
{
    openListView();
    // Tab 1 is the editor page, and its order runs from the grid over the treasure's fields to
    // MainClose.
    program.main().pageControl()->setCurrentIndex(1);
    expectOrder(program.main(),
                {"NewNuggetListForEdit", "UseTheNewNuggets", "UseStandard", "NewNuggetName", "DifficultyAmount", "MapNameList",
                 "MapAdd", "AllVersionMaps", "MapRemove", "GuardianList", "GuardianAdd", "GuardianRemove",
                 "OrgAnimatedGuardianList", "AnimatedGuardianList", "AnimGuardianAdd", "AnimGuardianRemove",
                 "ResourceList", "ResourceAmount", "ResourceEdit", "PictureEditBtn", "NoNuggetText",
                 "ReCreateText", "RollOverTextMemo", "ApplyTextMemo", "MainClose"});
}

TEST_F(KeyboardTest, TheEditorsGridMovesWithTheArrowKeysAndLoadsEachTreasure)
{
    openListView();
    program.main().pageControl()->setCurrentIndex(1);
    auto* grid = program.control<pages::NuggetGrid>("NewNuggetListForEdit");
    auto* name = program.control<QLineEdit>("NewNuggetName");
    grid->setFocus(Qt::TabFocusReason);
    // The name field shows the treasure of the selected row, so each move of the grid must change
    // it or restore it.
    const QString first = name->text();
    press(*grid, Qt::Key_Down);
    EXPECT_EQ(grid->selectedRow(), 1);
    const QString second = name->text();
    EXPECT_NE(second, first);
    press(*grid, Qt::Key_Up);
    EXPECT_EQ(grid->selectedRow(), 0);
    EXPECT_EQ(name->text(), first);
    program.expectNoUnexpectedBoxes();
}

TEST_F(KeyboardTest, AnAmountSteppedWithTheKeysIsSavedWithCtrlSWhichTheTooltipShows)
{
    openListView();
    program.main().pageControl()->setCurrentIndex(1);
    auto* save = program.control<QPushButton>("SaveChanges");
    // NativeText writes the shortcut the way the platform does, which is the form the tooltip is
    // expected to contain.
    const QString shortcut = pages::EditorPage::saveShortcut().toString(QKeySequence::NativeText);
    EXPECT_EQ(pages::EditorPage::saveShortcut(), QKeySequence(Qt::CTRL | Qt::Key_S));
    EXPECT_EQ(save->shortcut(), pages::EditorPage::saveShortcut());
    EXPECT_EQ(save->toolTip(), "Speichern (" + shortcut + ")");
    EXPECT_EQ(testsupport::shownCaption(save->text()), "Speichern");

    const std::filesystem::path listFile = program.profile(model::Edition::CL).ListFile("Biberliste");
    // The file's bytes before the edit are kept to prove later that Ctrl+S wrote to disk.
    const std::string fileBefore = gametest::readBytes(listFile);
    auto* amount = program.control<QAbstractSpinBox>("ResourceAmount");
    const QString before = amount->text();
    // A button shortcut only reaches its window while that window is active, so the test waits for
    // activation before pressing keys.
    program.main().activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&program.main()));
    amount->setFocus(Qt::TabFocusReason);
    EXPECT_FALSE(program.main().editorPage().editedFlag()) << "reaching a field with Tab edits nothing";
    // Up steps the amount and marks the page edited, which shows the save button.
    press(*amount, Qt::Key_Up);
    ASSERT_TRUE(program.main().editorPage().editedFlag());
    ASSERT_TRUE(save->isVisible());
    const QString stepped = amount->text();
    EXPECT_NE(stepped, before);

    // Ctrl+S is pressed on the spin box yet reaches the save button, because it is that button's
    // shortcut.
    press(*amount, Qt::Key_S, Qt::ControlModifier);
    // A shortcut presses its button visibly: the click follows a moment later.
    EXPECT_TRUE(QTest::qWaitFor([&] { return !program.main().editorPage().editedFlag(); }, 3000))
        << "Ctrl+S saved";
    // After the save the edited flag is clear and the save button is hidden again.
    EXPECT_FALSE(save->isVisible());
    EXPECT_NE(gametest::readBytes(listFile), fileBefore) << "the list file holds the save";
    // The stepped amount is still shown after the save, so saving did not bring back the old
    // value.
    EXPECT_EQ(amount->text(), stepped);
    program.expectNoUnexpectedBoxes();
}

} // namespace
