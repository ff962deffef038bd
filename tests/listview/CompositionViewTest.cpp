// SPDX-License-Identifier: GPL-3.0-or-later
#include "model/ListAndTableUpdate.h"
#include "model/NuggetListDocument.h"
#include "model/StringTable.h"
#include "pages/Controls.h"
#include "pages/ListSession.h"
#include "pages/NuggetGrid.h"
#include "platform/Files.h"
#include "tests/listview/ListViewMachine.h"
#include "tests/support/Readability.h"
#include "xml/Query.h"

#include <QAbstractButton>
#include <QApplication>
#include <QLabel>
#include <QTest>

#include <gtest/gtest.h>

#include <set>

using listviewtest::ListViewMachine;
using pages::ListController;
using pages::NuggetGrid;

namespace {

// The colour both count labels must take: DarkGreen once the list holds ten or more treasures,
// Maroon below ten and when the list is empty, as the tests below check.
const QColor DarkGreen(0, 100, 0);
const QColor Maroon(128, 0, 0);

// Each test gets a fresh ListViewMachine in ui, through which it chooses an edition and a list,
// clicks named controls and reads the list file and the string table back from disk.
class CompositionViewTest : public ::testing::Test {
protected:
    NuggetGrid& grid(const char* name) { return ui.control<NuggetGrid>(QString::fromLatin1(name)); }
    // Collects the NameColumn cell of every row of the named grid, top to bottom, so a test can
    // compare the shown order with one QStringList.
    QStringList names(const char* gridName)
    {
        QStringList result;
        NuggetGrid& list = grid(gridName);
        for (int row = 0; row < list.rowCount(); ++row)
            result << list.cell(row, NuggetGrid::NameColumn);
        return result;
    }
    // Loads the list file anew on each call, so a check sees what an operation wrote to disk
    // rather than what a grid shows; value() throws if the profile has no edition.
    model::NuggetListDocument listOnDisk()
    {
        return model::NuggetListDocument::load(ui.listFile(), ui.session().profile().edition.value());
    }
    // Loads the string table from disk on each call; an empty optional means the id has no entry,
    // which is how the tests tell that a string was freed.
    std::optional<std::string> tableText(long long id)
    {
        const auto& profile = ui.session().profile();
        return model::StringTable::load(profile.StringTablePath, *profile.edition).text(id);
    }
    // Both count labels must show the same text in the same colour; SCOPED_TRACE names the label
    // that differs.
    void expectCount(const QString& text, const QColor& colour)
    {
        for (const char* label : {"CountedNuggetsInfo", "CountedNuggetsInfoCopy"}) {
            SCOPED_TRACE(label);
            EXPECT_EQ(ui.labelText(QString::fromLatin1(label)), text);
            EXPECT_EQ(pages::controls::textColour(&ui.control(QString::fromLatin1(label))), colour);
        }
    }

    ListViewMachine ui;
};

// Duplicates are allowed: catalogue rows 2, 0, 2 give Schatz 3, Schatz 1, Schatz 3. AddAllNuggets
// then appends all fifteen catalogue treasures, so the list holds 3 + 15 = 18 rows.
TEST_F(CompositionViewTest, AllFifteenAsianTreasuresJoinAListOfThreeWithNamesAndIdsOfTheirOwn)
{
    ui.chooseList(model::Edition::AD, "Asien");
    ASSERT_TRUE(ui.openList(ListController::ListOpening::New));
    EXPECT_EQ(ui.main().pageControl()->currentIndex(), 0);
    EXPECT_EQ(ui.labelText("CountedNuggetsOrgInfo"), "15 Schätze verfügbar");
    expectCount("Keine Schätze ausgewählt", Maroon);

    for (int row : {2, 0, 2}) {
        ui.chooseRow("OrgNuggetList", row);
        ui.click("AddSingleNugget");
    }
    EXPECT_EQ(names("NewNuggetList"), QStringList({"Schatz 3", "Schatz 1", "Schatz 3"}))
        << "a single copy keeps its catalogue name, also twice";
    ui.click("AddAllNuggets");

    // The fifteen appended treasures are named on from the list's end, Schatz 4 through Schatz 18,
    // not by their catalogue names.
    QStringList expected{"Schatz 3", "Schatz 1", "Schatz 3"};
    for (int number = 4; number <= 18; ++number)
        expected << QStringLiteral("Schatz %1").arg(number);
    EXPECT_EQ(names("NewNuggetList"), expected);
    // A set drops duplicates, so a size of 18 shows that each of the 18 rows on disk has a key of
    // its own, even where two rows share a name.
    std::set<std::string> ids;
    for (const model::NuggetRow& row : listOnDisk().listRows())
        ids.insert(row.key);
    EXPECT_EQ(ids.size(), 18u);
    EXPECT_FALSE(ids.count(""));
    expectCount("18 Schätze ausgewählt", DarkGreen);
    // No message box may have appeared along the whole composition.
    EXPECT_TRUE(ui.machine.boxes.shown().empty());
}

// All of the "Zehn" catalogue gives exactly ten. Removing row 4 (Schatz 5) makes nine, turns the
// count Maroon and leaves nine nuggets in the file; adding catalogue row 0 brings it back to ten
// and DarkGreen.
TEST_F(CompositionViewTest, TheCountTurnsDarkGreenAtTenTreasuresAndMaroonBelow)
{
    ui.chooseList(model::Edition::CL, "Zehn");
    ASSERT_TRUE(ui.openList(ListController::ListOpening::New));
    ui.click("AddAllNuggets");
    expectCount("10 Schätze ausgewählt", DarkGreen);

    ui.chooseRow("NewNuggetList", 4);
    ui.click("RemoveSingleNugget");
    expectCount("9 Schätze ausgewählt", Maroon);
    EXPECT_EQ(listOnDisk().nuggets().size(), 9u);
    EXPECT_FALSE(names("NewNuggetList").contains("Schatz 5"));

    ui.chooseRow("OrgNuggetList", 0);
    ui.click("AddSingleNugget");
    expectCount("10 Schätze ausgewählt", DarkGreen);
}

// Three treasures are added, then the first two get strings of the program's own, as a save would
// give them; the third keeps the game's string ids. Removing one treasure must delete only its two
// strings; RemoveAllNuggets then deletes the rest of the program's strings but keeps the game's.
TEST_F(CompositionViewTest, RemovingFreesTheTreasuresOwnStringsAndLeavesTheGamesOwn)
{
    ui.chooseList(model::Edition::AD, "Texte");
    ASSERT_TRUE(ui.openList(ListController::ListOpening::New));
    for (int row = 0; row < 3; ++row) {
        ui.chooseRow("OrgNuggetList", row);
        ui.click("AddSingleNugget");
    }
    // The first two treasures were saved once: each has two strings of the program's own.
    std::vector<model::StringPair> own;
    {
        model::ListAndTableUpdate update(ui.session().profile(), ui.listFile());
        const auto nuggets = update.list().nuggets();
        for (int index : {0, 1})
            own.push_back(update.allocateNuggetStrings(
                nuggets[static_cast<std::size_t>(index)], "Fund " + std::to_string(index), "[Spieler] fand"));
        update.commit();
    }
    // Refills the grid from the committed file, so the removal below works on the rows that now
    // carry the new string ids.
    ASSERT_TRUE(ui.lists().FillListGrid());
    // The third treasure's rollover id must resolve now, so that its surviving the removals below
    // shows something.
    const std::string gameRollover = xml::childText(listOnDisk().nuggets()[2], "rolloverstringid");
    ASSERT_TRUE(tableText(std::stoll(gameRollover)));

    ui.chooseRow("NewNuggetList", 0);
    ui.click("RemoveSingleNugget");
    EXPECT_EQ(names("NewNuggetList"), QStringList({"Schatz 2", "Schatz 3"}));
    EXPECT_FALSE(tableText(own[0].rolloverId));
    EXPECT_FALSE(tableText(own[0].applyId));
    EXPECT_EQ(tableText(own[1].rolloverId), "Fund 1");
    EXPECT_TRUE(tableText(own[1].applyId));

    ui.click("RemoveAllNuggets");
    EXPECT_FALSE(tableText(own[1].rolloverId));
    EXPECT_FALSE(tableText(own[1].applyId));
    EXPECT_TRUE(tableText(std::stoll(gameRollover))) << "the game's own strings stay";
    // With every treasure removed, the file must equal the edition's empty document text byte for
    // byte.
    EXPECT_EQ(platform::readFile(ui.listFile()),
              model::NuggetListDocument::EmptyDocumentText(model::Edition::AD));
    expectCount("Keine Schätze ausgewählt", Maroon);
    EXPECT_TRUE(ui.control("OrgNuggetShape").isVisible()) << "the frame goes back to the catalogue side";
    EXPECT_FALSE(ui.control("NewNuggetShape").isVisible());
    EXPECT_TRUE(ui.machine.boxes.shown().empty());
}

// For each case a list is written empty, filled with every catalogue treasure when withTreasures,
// then opened. A list opened with treasures lands on page 1, an empty one on page 0; the edit
// controls stay hidden only for an empty list that was opened rather than created.
TEST_F(CompositionViewTest, OpeningShowsTheTitlesAndPicksThePageByTheNumberOfTreasures)
{
    struct Case {
        const char* name;
        ListController::ListOpening opening;
        bool withTreasures;
        int page;
        bool editControls;
    };
    const Case cases[] = {
        {"Leer", ListController::ListOpening::Open, false, 0, false},
        {"Voll", ListController::ListOpening::Open, true, 1, true},
        {"Neu", ListController::ListOpening::New, false, 0, true},
    };
    for (const Case& test : cases) {
        SCOPED_TRACE(test.name);
        // Every case starts from the start view, not from the page the previous case left.
        ui.main().showStartView();
        ui.chooseList(model::Edition::WC, test.name);
        ui.writeList({});
        if (test.withTreasures) {
            // ListComposition writes the treasures straight into the file, outside the window, so
            // the opening below finds a full list.
            model::ListComposition composition(ui.session().profile(), test.name, ui.session().entryIds(),
                                               ui.session().pause());
            composition.AddNuggetsToList(model::TransferMode::All);
        }
        ASSERT_TRUE(ui.openList(test.opening));

        EXPECT_TRUE(ui.shown("PG"));
        EXPECT_FALSE(ui.shown("Startpanel"));
        EXPECT_EQ(testsupport::shownCaption(ui.control<QAbstractButton>("MainClose").text()),
                  "Zurück zur Versionsauswahl");
        EXPECT_EQ(ui.main().pageControl()->currentIndex(), test.page);
        EXPECT_EQ(!ui.control("EditPanel").isHidden(), test.editControls);
        EXPECT_EQ(!ui.control("UseStandard").isHidden(), test.editControls);
        EXPECT_EQ(ui.labelText("OrgNuggetListLabel"),
                  QString::fromStdString(ui.session().profile().CatalogueCaption));
        EXPECT_EQ(ui.labelText("NewNuggetListLabel"), QStringLiteral("aktiv: ") + test.name);
        EXPECT_EQ(ui.labelText("NewNuggetListEditLabel"), QStringLiteral("aktiv: %1.xml").arg(test.name));
        EXPECT_EQ(ui.labelText("NuggetDescriptionLabel1"), "Schatz 1 : Ressourcenzugewinn");
        // Only on page 1 must the session's current treasure be the first row on disk.
        if (test.page == 1) {
            EXPECT_EQ(ui.session().currentNugget(), listOnDisk().listRows().front().key);
            EXPECT_EQ(ui.labelText("NuggetDescriptionLabel2").left(10), "Schatz 1 :");
        }
    }
    EXPECT_TRUE(ui.machine.boxes.shown().empty());
}

// Hiding a focused control hands the focus on as the Tab key does; a spin edit of the editor that
// took it so would count as entered by the player and mark the page edited.
TEST_F(CompositionViewTest, OpeningFromAFocusedStartButtonEntersNoFieldOfTheEditor)
{
    // The list is filled directly so that opening lands on the editor page, whose spin edits could
    // take the focus.
    ui.chooseList(model::Edition::AD, "Fokus");
    ui.writeList({});
    model::ListComposition(ui.session().profile(), "Fokus", ui.session().entryIds(), ui.session().pause())
        .AddNuggetsToList(model::TransferMode::All);
    // The window must be active for setFocus to give real focus; without it the focusWidget check
    // would fail.
    ui.main().activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&ui.main()));
    // Each start button in turn is focused and then used to open the list; editedFlag must stay
    // false every time.
    for (const char* start : {"CreateEmptyNuggetXML", "OpenNuggetXMLForEdit", "DeleteNuggetsXML", "Reset"}) {
        SCOPED_TRACE(start);
        ui.main().showStartView();
        ui.control(QString::fromLatin1(start)).setFocus(Qt::MouseFocusReason);
        ASSERT_EQ(QApplication::focusWidget(), &ui.control(QString::fromLatin1(start)));
        ASSERT_TRUE(ui.openList());
        EXPECT_FALSE(ui.main().editorPage().editedFlag());
    }
}

// The file breaks off inside an open nugget element, so it cannot be read. One Ok is queued for
// the error box: opening must fail with exactly one error naming Kaputt.xml, and the start view
// stays.
TEST_F(CompositionViewTest, AListThatCannotBeReadIsNamedInAMessageAndTheStartViewStays)
{
    ui.chooseList(model::Edition::CL, "Kaputt");
    platform::writeFileAtomic(ui.listFile(), "<?xml version=\"1.0\"?>\r\n<nuggets>\r\n<nugget>\r\n");

    ui.machine.boxes.enqueue(platform::Button::Ok);
    EXPECT_FALSE(ui.openList());

    ASSERT_EQ(ui.machine.boxes.shown().size(), 1u);
    const platform::MessageBoxRequest& box = ui.machine.boxes.shown().front();
    EXPECT_EQ(box.caption, "Fehler");
    EXPECT_EQ(box.icon, platform::Icon::Error);
    EXPECT_TRUE(box.text.contains("Kaputt.xml")) << box.text.toStdString();
    EXPECT_TRUE(ui.shown("Startpanel"));
    EXPECT_FALSE(ui.shown("PG"));
}

// Catalogue rows 3 and 4 added on page 0 must appear when page 1 becomes visible, with the first
// selected and current. Choosing edit row 1 and going back to page 0 sets both grids to row 0
// again.
TEST_F(CompositionViewTest, SwitchingPagesRefreshesTheOneThatBecomesVisible)
{
    ui.chooseList(model::Edition::AD, "Wechsel");
    ASSERT_TRUE(ui.openList(ListController::ListOpening::New));
    ui.showPage(1);
    EXPECT_TRUE(ui.control("EditPanel").isHidden()) << "an empty list has nothing to edit";

    ui.showPage(0);
    for (int row : {3, 4}) {
        ui.chooseRow("OrgNuggetList", row);
        ui.click("AddSingleNugget");
    }
    ui.showPage(1);
    EXPECT_FALSE(ui.control("EditPanel").isHidden());
    auto& editGrid = ui.control<NuggetGrid>("NewNuggetListForEdit");
    EXPECT_EQ(editGrid.nuggetCount(), 2);
    EXPECT_EQ(editGrid.selectedRow(), 0);
    EXPECT_EQ(ui.labelText("NuggetDescriptionLabel2"), "Schatz 4 : Einheitenbefreiung");
    EXPECT_EQ(ui.session().currentNugget(), listOnDisk().listRows().front().key);

    ui.chooseRow("NewNuggetListForEdit", 1);
    ui.showPage(0);
    EXPECT_EQ(grid("OrgNuggetList").selectedRow(), 0);
    EXPECT_EQ(grid("NewNuggetList").selectedRow(), 0);
    EXPECT_EQ(ui.labelText("NuggetDescriptionLabel1"), "Schatz 4 : Einheitenbefreiung")
        << "the description ends with the first treasure of the list";
    EXPECT_TRUE(ui.control("NewNuggetShape").isVisible());
    EXPECT_TRUE(ui.machine.boxes.shown().empty());
}

} // namespace
