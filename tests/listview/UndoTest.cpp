// SPDX-License-Identifier: GPL-3.0-or-later
#include "pages/EditorPage.h"
#include "pages/ListSession.h"
#include "pages/NameEdit.h"
#include "pages/SpinEdit.h"
#include "tests/listview/ListViewMachine.h"

#include <QAction>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QTest>
#include <QToolButton>
#include <QUndoStack>

#include <gtest/gtest.h>

using listviewtest::ListViewMachine;
using pages::ListController;
using pages::SpinEdit;

namespace {

// An Asian list of the first three catalogue treasures (wood, food, food), shown in the editor and
// driven with the keyboard as a player would: the window is active, Ctrl+Z goes to the focus.
class UndoTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        ui.chooseList(model::Edition::AD, "Rückgängig");
        ASSERT_TRUE(ui.openList(ListController::ListOpening::New));
        for (int row = 0; row < 3; ++row) {
            ui.chooseRow("OrgNuggetList", row);
            ui.click("AddSingleNugget");
        }
        ui.showPage(1);
        ui.main().activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(&ui.main()));
    }

    pages::EditorPage& page() { return ui.main().editorPage(); }
    SpinEdit& spin(const char* name) { return ui.control<SpinEdit>(QString::fromLatin1(name)); }
    QString rollover() { return ui.control<QPlainTextEdit>("RollOverTextMemo").toPlainText(); }
    void step(SpinEdit& edit)
    {
        edit.setFocus(Qt::TabFocusReason);
        QTest::keyClick(&edit, Qt::Key_Up);
    }
    void undo() { QTest::keyClick(QApplication::focusWidget(), Qt::Key_Z, Qt::ControlModifier); }
    void redo()
    {
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Z, Qt::ControlModifier | Qt::ShiftModifier);
    }
    void redoWithY() { QTest::keyClick(QApplication::focusWidget(), Qt::Key_Y, Qt::ControlModifier); }

    ListViewMachine ui;
};

TEST_F(UndoTest, EachSpinStepIsAStepBackToTheSavedStateWithItsTexts)
{
    SpinEdit& amount = spin("ResourceAmount");
    const QString saved = rollover();
    ASSERT_TRUE(saved.endsWith("80 Holzeinheiten")) << saved.toStdString();
    step(amount);
    step(amount);
    ASSERT_EQ(amount.value(), 100);
    ASSERT_TRUE(rollover().endsWith("100 Holzeinheiten"));
    ASSERT_TRUE(page().editedFlag());

    undo();
    EXPECT_EQ(amount.value(), 90);
    EXPECT_TRUE(rollover().endsWith("90 Holzeinheiten")) << "the texts go back with the amount";
    EXPECT_TRUE(page().editedFlag());
    undo();
    EXPECT_EQ(amount.value(), 80);
    EXPECT_EQ(rollover(), saved);
    EXPECT_FALSE(page().editedFlag()) << "back at the saved state the page is no longer edited";
    EXPECT_TRUE(ui.control("NewNuggetListForEdit").isEnabled());
    EXPECT_FALSE(ui.control("SaveChanges").isVisible());
    undo();
    EXPECT_EQ(amount.value(), 80) << "nothing before the saved state";

    redo();
    EXPECT_EQ(amount.value(), 90);
    EXPECT_TRUE(page().editedFlag());
    redoWithY();
    EXPECT_EQ(amount.value(), 100);
    EXPECT_TRUE(rollover().endsWith("100 Holzeinheiten"));
    EXPECT_TRUE(ui.machine.boxes.shown().empty());
}

TEST_F(UndoTest, TheNameFieldUndoesItsOwnTypingFirstAndIsOneStepWhenLeft)
{
    auto& name = ui.control<pages::NameEdit>("NewNuggetName");
    const QString saved = name.text();
    SpinEdit& difficulty = spin("DifficultyAmount");
    step(difficulty);
    ASSERT_EQ(difficulty.value(), 2);

    name.setFocus(Qt::MouseFocusReason);
    name.end(false);
    QTest::keyClicks(&name, "ab");
    EXPECT_EQ(name.text(), saved + "ab");
    EXPECT_EQ(page().values().name, (saved + "ab").toStdString());
    undo();
    EXPECT_EQ(name.text(), saved) << "the field's own undo first";
    EXPECT_EQ(difficulty.value(), 2);
    undo();
    EXPECT_EQ(difficulty.value(), 1) << "with nothing of its own left, the page's last step";
    EXPECT_EQ(name.text(), saved);

    redo();
    ASSERT_EQ(difficulty.value(), 2);
    name.setFocus(Qt::MouseFocusReason);
    QTest::keyClicks(&name, "xyz");
    difficulty.setFocus(Qt::TabFocusReason);
    EXPECT_EQ(page().undoStack()->count(), 2) << "typing was one step, finished when the field was left";
    undo();
    EXPECT_EQ(name.text(), saved);
    EXPECT_EQ(difficulty.value(), 2);
}

TEST_F(UndoTest, ASaveKeepsTheStackAndAnotherTreasureStartsANewOne)
{
    SpinEdit& difficulty = spin("DifficultyAmount");
    step(difficulty);
    ui.click("SaveChanges");
    ASSERT_FALSE(page().editedFlag());
    ASSERT_EQ(difficulty.value(), 2);

    undo();
    EXPECT_EQ(difficulty.value(), 1);
    EXPECT_TRUE(page().editedFlag()) << "undo after a save gives an edited page again";
    redo();
    EXPECT_FALSE(page().editedFlag()) << "redo reaches the saved state again";

    ui.chooseRow("NewNuggetListForEdit", 1);
    EXPECT_FALSE(page().undoStack()->canUndo()) << "another treasure has a stack of its own";
    undo();
    EXPECT_FALSE(page().editedFlag());
}

TEST_F(UndoTest, RemovingTheLastMapIsOneStepAndAbbrechenDropsTheStack)
{
    ui.click("AllVersionMaps");
    ui.control<QListWidget>("MapNameList").selectAll();
    ui.machine.boxes.enqueue(platform::Button::Ok);
    ui.click("MapRemove");
    ASSERT_EQ(ui.entries("MapNameList"), QStringList{"Neu England"});
    undo();
    EXPECT_EQ(ui.entries("MapNameList").size(), 30) << "the maps before the removal";
    undo();
    EXPECT_EQ(ui.entries("MapNameList"), QStringList{"Neu England"}) << "the treasure's own map";
    EXPECT_FALSE(page().editedFlag());

    redo();
    ASSERT_TRUE(page().editedFlag());
    ui.click("NotSaveChanges");
    EXPECT_FALSE(page().undoStack()->canUndo());
    EXPECT_FALSE(page().undoStack()->canRedo());
    EXPECT_EQ(ui.entries("MapNameList"), QStringList{"Neu England"});
}

TEST_F(UndoTest, TheButtonsSayWhatTheyDoAndFollowTheStack)
{
    auto& undoButton = ui.control<QToolButton>("UndoButton");
    auto& redoButton = ui.control<QToolButton>("RedoButton");
    EXPECT_EQ(undoButton.toolTip(), "Rückgängig");
    EXPECT_EQ(redoButton.toolTip(), "Wiederholen");
    EXPECT_FALSE(undoButton.isEnabled());
    step(spin("DifficultyAmount"));
    EXPECT_TRUE(undoButton.isEnabled());
    EXPECT_FALSE(redoButton.isEnabled());
    QTest::mouseClick(&undoButton, Qt::LeftButton);
    EXPECT_EQ(spin("DifficultyAmount").value(), 1);
    EXPECT_TRUE(redoButton.isEnabled());
}

} // namespace
