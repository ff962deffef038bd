// SPDX-License-Identifier: GPL-3.0-or-later
#include "pages/EditorPage.h"
#include "pages/ListSession.h"
#include "pages/NuggetGrid.h"
#include "pages/ShapeFrame.h"
#include "pages/SpinEdit.h"
#include "tests/listview/ListViewMachine.h"

#include <QAbstractButton>
#include <QLabel>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QTest>

#include <gtest/gtest.h>

using listviewtest::ListViewMachine;
using pages::ListController;
using pages::NuggetGrid;
using pages::SpinEdit;

namespace {

// The save frame's pen: Red while an edit is pending, DarkGreen otherwise.
const QColor Red(255, 0, 0);
const QColor DarkGreen(0, 100, 0);

// An Asian list of the first three catalogue treasures (wood, food, food), shown in the editor.
class EditingStateTest : public ::testing::Test {
protected:
    // An ASSERT here stops the test when the list cannot be opened or no treasure is current on
    // the editor page.
    void SetUp() override
    {
        ui.chooseList(model::Edition::AD, "Bearbeiten");
        ASSERT_TRUE(ui.openList(ListController::ListOpening::New));
        for (int row = 0; row < 3; ++row) {
            ui.chooseRow("OrgNuggetList", row);
            ui.click("AddSingleNugget");
        }
        ui.showPage(1);
        ASSERT_EQ(ui.session().currentNugget().empty(), false);
    }

    pages::EditorPage& page() { return ui.main().editorPage(); }
    QString rollover() { return ui.control<QPlainTextEdit>("RollOverTextMemo").toPlainText(); }
    QString apply() { return ui.control<QPlainTextEdit>("ApplyTextMemo").toPlainText(); }
    SpinEdit& spin(const char* name) { return ui.control<SpinEdit>(QString::fromLatin1(name)); }
    // Clicks 6 pixels left of the right edge and 5 below the top, as a player's mouse click on the
    // spin's up arrow, so the change counts as entered by the player.
    void clickUp(SpinEdit& edit)
    {
        QTest::mouseClick(&edit, Qt::LeftButton, {}, QPoint(edit.width() - 6, 5));
    }
    // Checks every control the edited state switches: create panel hidden, save and discard
    // buttons shown, the edit grid, MainClose and UseTheNewNuggets disabled, and the save frame
    // Red; all reversed when not edited.
    void expectEdited(bool edited)
    {
        EXPECT_EQ(page().editedFlag(), edited);
        EXPECT_EQ(ui.control("CreatePanel").isHidden(), edited);
        EXPECT_EQ(!ui.control("SaveChanges").isHidden(), edited);
        EXPECT_EQ(!ui.control("NotSaveChanges").isHidden(), edited);
        EXPECT_EQ(ui.control("NewNuggetListForEdit").isEnabled(), !edited);
        EXPECT_EQ(ui.control("MainClose").isEnabled(), !edited);
        EXPECT_EQ(ui.control("UseTheNewNuggets").isEnabled(), !edited);
        EXPECT_EQ(ui.control<pages::ShapeFrame>("SaveShape").penColour(), edited ? Red : DarkGreen);
    }

    ListViewMachine ui;
};

// One click up takes the difficulty from 1 to 2 and locks the window; close() returns false from
// either page. NotSaveChanges reads the file again, restoring 1 and unlocking.
TEST_F(EditingStateTest, AnEditLocksTheWindowAndAbbrechenShowsTheFileAgain)
{
    const double difficulty = spin("DifficultyAmount").value();
    ASSERT_EQ(difficulty, 1);
    expectEdited(false);

    clickUp(spin("DifficultyAmount"));
    expectEdited(true);
    EXPECT_EQ(spin("DifficultyAmount").value(), 2);
    EXPECT_FALSE(ui.main().close()) << "closing is refused while an edit is pending";
    ui.showPage(0);
    EXPECT_FALSE(ui.main().close()) << "also while the other page hides the button";
    ui.showPage(1);

    ui.click("NotSaveChanges");
    expectEdited(false);
    EXPECT_EQ(spin("DifficultyAmount").value(), difficulty);
    EXPECT_TRUE(ui.machine.boxes.shown().empty());
}

// One click raises the resource amount from 80 to 90, and only the number at the end of the
// sentence changes. NoNuggetText sets the fixed texts and key "X"; ReCreateText generates a
// sentence again, with a key other than "X".
TEST_F(EditingStateTest, AChangedAmountKeepsTheSentenceAndTheTextButtonsChooseAnother)
{
    const QString before = rollover();
    ASSERT_TRUE(before.endsWith("80 Holzeinheiten")) << before.toStdString();

    clickUp(spin("ResourceAmount"));
    EXPECT_EQ(rollover(),
              before.left(before.size() - QString("80 Holzeinheiten").size()) + "90 Holzeinheiten");
    EXPECT_TRUE(page().editedFlag());

    ui.click("NoNuggetText");
    EXPECT_EQ(rollover(), "Niemand weiß etwas über diesen Schatz.....");
    EXPECT_EQ(apply(), "[Spieler] hat einen Schatz gefunden - aber keiner weiß was er gefunden hat.....");
    EXPECT_EQ(ui.session().infoTexts().Key(model::TreasureType::AdjustResource), "X");

    ui.click("ReCreateText");
    EXPECT_TRUE(rollover().endsWith("90 Holzeinheiten")) << rollover().toStdString();
    EXPECT_NE(ui.session().infoTexts().Key(model::TreasureType::AdjustResource), "X");

    // What a selection dialog asks for after changing a value.
    page().replaceEntries(pages::EditorPage::ChoiceList::Resources, "Goldmünzen");
    ASSERT_TRUE(ui.lists().composeTexts(model::TreasureType::AdjustResource));
    EXPECT_TRUE(rollover().endsWith("90 Goldmünzen")) << rollover().toStdString();
    EXPECT_TRUE(ui.machine.boxes.shown().empty());
}

// AllVersionMaps enters the edition's 30 maps, Amazonien first and Yukon last. Removing all of
// them leaves one map, "Neu England", and shows one error box, answered by the queued Ok.
TEST_F(EditingStateTest, AlleEntersEveryMapOfTheEditionAndTheLastMapCannotBeRemoved)
{
    ui.click("AllVersionMaps");
    const QStringList maps = ui.entries("MapNameList");
    EXPECT_EQ(maps.size(), 30);
    EXPECT_EQ(maps.front(), "Amazonien");
    EXPECT_EQ(maps.back(), "Yukon");
    EXPECT_TRUE(page().editedFlag());

    ui.control<QListWidget>("MapNameList").selectAll();
    ui.machine.boxes.enqueue(platform::Button::Ok);
    ui.click("MapRemove");
    ASSERT_EQ(ui.machine.boxes.shown().size(), 1u);
    EXPECT_EQ(ui.machine.boxes.shown().front(),
              platform::MessageBoxRequest::error("Es muss mindestens ein Element in der Liste bleiben!"));
    EXPECT_EQ(ui.entries("MapNameList"), QStringList{"Neu England"});
    EXPECT_TRUE(ui.machine.boxes.unexpected().empty());
}

// All three grids must show four columns with columns 1 and 3 hidden, column 0 at 80 and column 2
// at 120 pixels.
TEST_F(EditingStateTest, TheStartUpAppearanceReachesTheRealControls)
{
    for (const char* name : {"OrgNuggetList", "NewNuggetList", "NewNuggetListForEdit"}) {
        SCOPED_TRACE(name);
        auto& grid = ui.control<NuggetGrid>(QString::fromLatin1(name));
        EXPECT_EQ(grid.columnCount(), 4);
        EXPECT_EQ(grid.columnWidth(0), 80);
        EXPECT_EQ(grid.columnWidth(2), 120);
        EXPECT_TRUE(grid.isColumnHidden(1));
        EXPECT_TRUE(grid.isColumnHidden(3));
    }
    for (const char* name : {"NuggetDescriptionLabel1", "NuggetDescriptionLabel2"})
        EXPECT_EQ(ui.control<QLabel>(QString::fromLatin1(name)).font().pointSize(), 11) << name;
    for (const char* name : {"CurrentPictureName2", "NuggetTypeInfo1"}) {
        const QLabel& label = ui.control<QLabel>(QString::fromLatin1(name));
        EXPECT_EQ(label.palette().color(label.foregroundRole()), QColor(Qt::white)) << name;
    }
    for (const char* name : {"SaveChanges", "NotSaveChanges"})
        EXPECT_TRUE(ui.control(QString::fromLatin1(name)).font().bold()) << name;
}

// UseStandard shows on an opened list; going back with MainClose must hide it again.
TEST_F(EditingStateTest, BackToTheStartViewHidesTheStandardListButton)
{
    ASSERT_FALSE(ui.control("UseStandard").isHidden());
    ui.click("MainClose");
    EXPECT_TRUE(ui.shown("Startpanel"));
    EXPECT_TRUE(ui.control("UseStandard").isHidden());
}

} // namespace
