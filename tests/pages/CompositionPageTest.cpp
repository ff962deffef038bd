// SPDX-License-Identifier: GPL-3.0-or-later
#include "pages/CompositionPage.h"
#include "pages/EditorPage.h"
#include "pages/NuggetGrid.h"
#include "pages/PageLinks.h"
#include "pages/PictureBox.h"
#include "pages/ShapeFrame.h"
#include "tests/pages/PageTestSupport.h"
#include "tests/support/TempDir.h"

#include <QLabel>
#include <QPushButton>
#include <QSignalSpy>
#include <QTest>

#include <gtest/gtest.h>

using pages::CompositionPage;
using pages::NuggetGrid;
using pages::PictureBox;
using namespace pagestest;

namespace {

class CompositionPageTest : public ::testing::Test {
protected:
    // The backgrounds and pictures live in the temporary folder; page and editor share it, and
    // linkPages ties the editor's copy labels to the page. The page is shown and exposed first, so
    // layout, visualRect and grab reflect real geometry.
    void SetUp() override
    {
        saveBmp(temp.path(), "Back.bmp", makeBackground());
        saveBmp(temp.path(), "NoNugget.bmp", makePicture(90, 70, Qt::yellow));
        // The nugget unit "NuggetWolfTreeBent" has its picture under another case.
        saveBmp(temp.path(), "NuggetWolfTreebent.bmp", makePicture(100, 60, Qt::red));
        page.setPictureFolder(pages::PictureFolder(temp.path()));
        editor.setPictureFolder(pages::PictureFolder(temp.path()));
        pages::linkPages(page, editor);
        page.resize(UsualPageSize);
        page.show();
        // ASSERT stops the test here if the window never appears, before any geometry is read.
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&page));
    }

    // The catalogue grid lists the treasures available; the list grid holds the ones chosen.
    NuggetGrid& catalogue() { return child<NuggetGrid>(page, "OrgNuggetList"); }
    NuggetGrid& list() { return child<NuggetGrid>(page, "NewNuggetList"); }
    QString labelText(const char* name) { return child<QLabel>(page, name).text(); }
    // isVisibleTo asks whether the widget would be visible with the page shown, so hiding a frame
    // reads false regardless of the window.
    bool shown(const char* name) { return child<QWidget>(page, name).isVisibleTo(&page); }

    void clickRow(NuggetGrid& grid, int row)
    {
        // Clicks the centre of the row's first cell on the viewport, which is the widget that
        // receives mouse events in an item view.
        QTest::mouseClick(grid.viewport(), Qt::LeftButton, {}, grid.visualRect(grid.model()->index(row, 0)).center());
    }
    void doubleClickRow(NuggetGrid& grid, int row)
    {
        const QPoint where = grid.visualRect(grid.model()->index(row, 0)).center();
        // A real double click: press, release, double click, release.
        QTest::mouseClick(grid.viewport(), Qt::LeftButton, {}, where);
        QTest::mouseDClick(grid.viewport(), Qt::LeftButton, {}, where);
        QTest::mouseRelease(grid.viewport(), Qt::LeftButton, {}, where);
    }

    testsupport::TempDir temp;
    CompositionPage page;
    pages::EditorPage editor;
};

TEST_F(CompositionPageTest, CountTextAndColourFollowTheListSizeAndAreCopiedToTheEditor)
{
    const QColor maroon(128, 0, 0);
    const QColor darkGreen(0, 100, 0);
    struct Case {
        int count;
        QString text;
        QColor colour;
    };
    // The colour turns from maroon to dark green at ten, so 9 and 10 sit on that edge; 0 and 1
    // have their own wording.
    const Case cases[] = {
        {0, "Keine Schätze ausgewählt", maroon},
        {1, "Ein Schatz ausgewählt", maroon},
        {9, "9 Schätze ausgewählt", maroon},
        {10, "10 Schätze ausgewählt", darkGreen},
        {15, "15 Schätze ausgewählt", darkGreen},
    };
    auto& count = child<QLabel>(page, "CountedNuggetsInfo");
    // The editor's copy must follow in text and colour, which depends on linkPages in SetUp.
    auto& copy = child<QLabel>(editor, "CountedNuggetsInfoCopy");
    for (const Case& c : cases) {
        SCOPED_TRACE(c.count);
        page.fillListGrid(rows(c.count));
        EXPECT_EQ(page.selectedNuggetCount(), c.count);
        EXPECT_EQ(count.text(), c.text);
        EXPECT_EQ(count.palette().color(QPalette::WindowText), c.colour);
        EXPECT_EQ(copy.text(), c.text);
        EXPECT_EQ(copy.palette().color(QPalette::WindowText), c.colour);
    }
}

TEST_F(CompositionPageTest, CatalogueCountIsTheRowCount)
{
    page.fillCatalogueGrid(rows(15));
    // The catalogue label is read after updateCounts and counts all 15 rows.
    page.updateCounts();
    EXPECT_EQ(labelText("CountedNuggetsOrgInfo"), "15 Schätze verfügbar");
}

TEST_F(CompositionPageTest, EmptyListKeepsOneBlankRowAndSelectsNothingNew)
{
    page.fillListGrid(rows(3));
    // Clearing the list still leaves one blank row that is marked as empty, and the count reads 0,
    // not 1.
    page.fillListGrid({});
    EXPECT_EQ(list().rowCount(), 1);
    EXPECT_TRUE(list().isEmptyList());
    EXPECT_EQ(list().cell(0, NuggetGrid::NameColumn), "");
    EXPECT_EQ(page.selectedNuggetCount(), 0);
}

TEST_F(CompositionPageTest, FillingTheCatalogueKeepsTheSelectedRow)
{
    page.fillCatalogueGrid(rows(5));
    catalogue().chooseRow(3);
    // Refilling the catalogue keeps row 3 selected, while refilling the list goes back to row 0.
    page.fillCatalogueGrid(rows(6));
    EXPECT_EQ(catalogue().selectedRow(), 3);
    page.fillListGrid(rows(5));
    list().chooseRow(3);
    page.fillListGrid(rows(6));
    EXPECT_EQ(list().selectedRow(), 0);
}

TEST_F(CompositionPageTest, MoveButtonsAndDoubleClicksAskForTheFileOperations)
{
    page.fillCatalogueGrid(rows(4));
    page.fillListGrid(rows(3));
    // These choices decide the ids the single buttons send: catalogue row 2 gives "id3" and list
    // row 1 gives "id2"; the ids here run one above the row index.
    catalogue().chooseRow(2);
    list().chooseRow(1);
    QSignalSpy adds(&page, &CompositionPage::addNuggetsRequested);
    QSignalSpy removes(&page, &CompositionPage::removeNuggetsRequested);

    QTest::mouseClick(&child<QPushButton>(page, "AddSingleNugget"), Qt::LeftButton);
    QTest::mouseClick(&child<QPushButton>(page, "AddAllNuggets"), Qt::LeftButton);
    doubleClickRow(catalogue(), 0);
    QTest::mouseClick(&child<QPushButton>(page, "RemoveSingleNugget"), Qt::LeftButton);
    QTest::mouseClick(&child<QPushButton>(page, "RemoveAllNuggets"), Qt::LeftButton);
    doubleClickRow(list(), 2);

    // Order of requests: the single button (One, the chosen row), the all button (All), then the
    // double click on row 0 (One, "id1"). Removes follow the same pattern from the list side.
    ASSERT_EQ(adds.count(), 3);
    EXPECT_EQ(adds[0][0].value<CompositionPage::ListMode>(), CompositionPage::ListMode::One);
    EXPECT_EQ(adds[0][1].toString(), "id3");
    EXPECT_EQ(adds[1][0].value<CompositionPage::ListMode>(), CompositionPage::ListMode::All);
    EXPECT_EQ(adds[2][0].value<CompositionPage::ListMode>(), CompositionPage::ListMode::One);
    EXPECT_EQ(adds[2][1].toString(), "id1");
    ASSERT_EQ(removes.count(), 3);
    EXPECT_EQ(removes[0][0].value<CompositionPage::ListMode>(), CompositionPage::ListMode::One);
    EXPECT_EQ(removes[0][1].toString(), "id2");
    EXPECT_EQ(removes[1][0].value<CompositionPage::ListMode>(), CompositionPage::ListMode::All);
    EXPECT_EQ(removes[2][1].toString(), "id3");
}

TEST_F(CompositionPageTest, AddingFromAnEmptyCatalogueOnlyMovesTheFrame)
{
    QSignalSpy adds(&page, &CompositionPage::addNuggetsRequested);
    for (const char* button : {"AddSingleNugget", "AddAllNuggets"}) {
        SCOPED_TRACE(button);
        // Removing from the empty list puts the frame on the catalogue side.
        QTest::mouseClick(&child<QPushButton>(page, "RemoveAllNuggets"), Qt::LeftButton);
        ASSERT_TRUE(shown("OrgNuggetShape"));
        // The loop runs once per button and first puts the frame back on the catalogue side, so
        // each button starts from the same state.
        QTest::mouseClick(&child<QPushButton>(page, button), Qt::LeftButton);
        EXPECT_TRUE(shown("NewNuggetShape"));
        EXPECT_FALSE(shown("OrgNuggetShape"));
    }
    EXPECT_EQ(adds.count(), 0);
}

TEST_F(CompositionPageTest, RemovingTheLastNuggetMovesTheFrameBackToTheCatalogue)
{
    page.fillCatalogueGrid(rows(3));
    page.fillListGrid(rows(2));
    int remaining = 2;
    // The file operation's stand-in: the list loses one treasure per request.
    QObject::connect(&page, &CompositionPage::removeNuggetsRequested, &page,
            [&] { page.fillListGrid(rows(--remaining)); });
    clickRow(list(), 0);
    QTest::mouseClick(&child<QPushButton>(page, "RemoveSingleNugget"), Qt::LeftButton);
    EXPECT_TRUE(shown("NewNuggetShape"));
    EXPECT_EQ(labelText("CountedNuggetsInfo"), "Ein Schatz ausgewählt");
    QTest::mouseClick(&child<QPushButton>(page, "RemoveSingleNugget"), Qt::LeftButton);
    EXPECT_FALSE(shown("NewNuggetShape"));
    EXPECT_TRUE(shown("OrgNuggetShape"));
    EXPECT_EQ(labelText("CountedNuggetsInfo"), "Keine Schätze ausgewählt");
}

TEST_F(CompositionPageTest, RowClickDescribesTheTreasureAndMovesTheFrame)
{
    page.fillCatalogueGrid(rows(3));
    // The list rows use type GiveTech and the catalogue rows the helper's default type; the
    // description shows the 1-based row number and a text chosen by type.
    page.fillListGrid(rows(2, "GiveTech"));
    clickRow(catalogue(), 1);
    EXPECT_EQ(labelText("NuggetDescriptionLabel1"), "Schatz 2 : Ressourcenzugewinn");
    EXPECT_TRUE(shown("OrgNuggetShape"));
    EXPECT_FALSE(shown("NewNuggetShape"));
    clickRow(list(), 0);
    EXPECT_EQ(labelText("NuggetDescriptionLabel1"), "Schatz 1 : Technologiezugewinn");
    EXPECT_TRUE(shown("NewNuggetShape"));
    EXPECT_FALSE(shown("OrgNuggetShape"));
}

TEST_F(CompositionPageTest, PictureInfoTellsWhetherThePictureIsBound)
{
    struct Case {
        std::string type;
        QString info;
    };
    // ConvertUnit gives the "gebundene Grafik" text and AdjustResource the "einstellbare Grafik"
    // text.
    const Case cases[] = {
        {"ConvertUnit", "gebundene Grafik"},
        {"AdjustResource", "einstellbare Grafik"},
        {"convertunit", "gebundene Grafik"},  // the type in any letter case
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.type);
        page.fillCatalogueGrid(rows(2, c.type));
        page.fillListGrid(rows(2, c.type));
        clickRow(catalogue(), 0);
        clickRow(list(), 1);
        EXPECT_EQ(labelText("NuggetTypeOrgPicInfo"), c.info);
        EXPECT_EQ(labelText("NuggetTypeNewPicInfo"), c.info);
    }
}

// The background shrinks by 30 % (364 to 255) and is drawn from the box's top left corner, cut at
// its right and bottom edges; the treasure shrinks by 38 % and stands centred on the box.
TEST_F(CompositionPageTest, PreviewShrinksTheBackgroundFromTheCornerAndCentresThePicture)
{
    auto catalogueRows = rows(2);
    // The unit name differs in case from the bitmap's file name, so the picture is found only if
    // the lookup ignores case.
    catalogueRows[1].nuggetUnit = "NuggetWolfTreeBent";
    page.fillCatalogueGrid(catalogueRows);
    clickRow(catalogue(), 1);

    auto& background = child<PictureBox>(page, "OrgSamplePic");
    // The shrunk background is 255 square, larger than the 224 box, so pixel (222, 222) still lies
    // inside the picture and shows its inner colour, not a border.
    EXPECT_EQ(background.geometry(), QRect(268, 414, 224, 224));
    EXPECT_EQ(background.picture().size(), QSize(255, 255));
    const QImage drawn = background.grab().toImage();
    EXPECT_EQ(drawn.pixelColor(2, 2), BackTopLeftBorder);        // from the corner, not centred
    EXPECT_EQ(drawn.pixelColor(222, 222), BackInside);           // cut, not stretched
    EXPECT_EQ(drawn.pixelColor(112, 30), BackInside);

    // 100 x 60 shrinks to 62 x 37; (224 - 37) / 2 = 93.5 goes to the even 94 (on the background).
    auto& picture = child<PictureBox>(page, "NuggetOrgSamplePic");
    // The picture is a child of the background box, so its geometry is relative to the box: x =
    // (224 - 62) / 2 = 81.
    EXPECT_EQ(picture.parentWidget(), &background);
    EXPECT_EQ(picture.geometry(), QRect(81, 94, 62, 37));
    EXPECT_EQ(picture.picture().pixelColor(30, 18), QColor(Qt::red));
}

TEST_F(CompositionPageTest, EmptyListShowsTheNoNuggetPictureShrunkAndUnscaledOnClick)
{
    page.fillListGrid({});
    auto& picture = child<PictureBox>(page, "NuggetNewSamplePic");
    // 90 x 70 shrinks to 56 x 43, centred on the list side's box.
    EXPECT_EQ(picture.parentWidget(), &child<PictureBox>(page, "NewSamplePic"));
    EXPECT_EQ(child<PictureBox>(page, "NewSamplePic").geometry(), QRect(609, 414, 224, 224));
    // x = (224 - 56) / 2 = 84; y = (224 - 43) / 2 = 90.5, which goes to the even 90, as 93.5 went
    // to 94 above.
    EXPECT_EQ(picture.geometry(), QRect(84, 90, 56, 43));
    EXPECT_EQ(labelText("NuggetTypeNewPicInfo"), "einstellbare Grafik");

    // Clicking the blank row shows the no-nugget picture at its full 90 x 70 size, and the type
    // info changes to "- * -".
    clickRow(list(), 0);
    EXPECT_EQ(picture.picture().size(), QSize(90, 70));
    EXPECT_EQ(picture.size(), QSize(90, 70));
    EXPECT_EQ(picture.picture().pixelColor(0, 0), QColor(Qt::yellow));
    EXPECT_EQ(labelText("NuggetTypeNewPicInfo"), "- * -");
}

TEST_F(CompositionPageTest, MissingPictureLeavesThePreviewEmpty)
{
    auto catalogueRows = rows(2);
    catalogueRows[0].nuggetUnit = "NuggetWolfTreeBent";
    catalogueRows[1].nuggetUnit = "NuggetThatHasNoPicture";
    page.fillCatalogueGrid(catalogueRows);
    clickRow(catalogue(), 0);
    auto& picture = child<PictureBox>(page, "NuggetOrgSamplePic");
    // ASSERT makes sure the first row's picture loaded, so the false result below comes from the
    // second row's missing file alone.
    ASSERT_TRUE(picture.hasPicture());
    clickRow(catalogue(), 1);
    EXPECT_FALSE(picture.hasPicture());
}

TEST_F(CompositionPageTest, PictureNamesFromFilesCannotLeaveThePictureFolder)
{
    const std::filesystem::path pictures = temp / "pic";
    std::filesystem::create_directory(pictures);
    saveBmp(temp.path(), "Outside.bmp", makePicture(20, 20, Qt::blue));
    saveBmp(pictures, "Inside.bmp", makePicture(20, 20, Qt::blue));
    const pages::PictureFolder folder(pictures);
    EXPECT_FALSE(folder.load("Inside").isNull());
    // A name that climbs out with "../" gives a null image even though the file exists, and so
    // does an empty name.
    EXPECT_TRUE(folder.load("../Outside").isNull());
    EXPECT_TRUE(folder.load("").isNull());
}

// A picture is kept once read, but one replaced or deleted on disk is not shown as it was.
TEST_F(CompositionPageTest, APictureChangedOnDiskIsReadAnew)
{
    const pages::PictureFolder folder(temp.path());
    // The copy is checked as well, so a copied folder also sees the file replaced on disk.
    const pages::PictureFolder copy = folder;
    saveBmp(temp.path(), "Wechsel.bmp", makePicture(20, 20, Qt::blue));
    EXPECT_EQ(folder.load("Wechsel").size(), QSize(20, 20));
    // The lower-case name finds "Wechsel.bmp", and -50 halves each side: 20 x 20 becomes 10 x 10.
    EXPECT_EQ(folder.loadShrunk("wechsel", -50).size(), QSize(10, 10));
    saveBmp(temp.path(), "Wechsel.bmp", makePicture(30, 10, Qt::green));
    // After the replacement, the shrunk size comes from the new 30 x 10 file (15 x 5), not from
    // the 10 x 10 read before.
    EXPECT_EQ(copy.loadShrunk("wechsel", -50).size(), QSize(15, 5));
    EXPECT_EQ(copy.load("Wechsel").size(), QSize(30, 10));
    EXPECT_EQ(folder.load("Wechsel").pixelColor(0, 0), QColor(Qt::green));
    std::filesystem::remove(temp / "Wechsel.bmp");
    // A deleted file gives a null image, not the picture read earlier.
    EXPECT_TRUE(folder.load("Wechsel").isNull());
}

TEST_F(CompositionPageTest, TitlesAndEditionPicture)
{
    saveBmp(temp.path(), "back_cl.bmp", makePicture(160, 325, Qt::darkCyan));
    page.setTitles("AoE III Classic : Nuggetlist", "My Nuggets 1");
    // The CL edition's picture comes from back_cl.bmp, and its box takes the bitmap's 160 x 325
    // size.
    page.showEditionPicture("CL");
    // The page lays the picture out at its own size.
    QCoreApplication::processEvents();
    EXPECT_EQ(labelText("OrgNuggetListLabel"), "AoE III Classic : Nuggetlist");
    // The list title gets the "aktiv: " prefix, while the catalogue title is shown as given.
    EXPECT_EQ(labelText("NewNuggetListLabel"), "aktiv: My Nuggets 1");
    EXPECT_EQ(child<PictureBox>(page, "CreatePanelPicture").geometry(), QRect(66, 211, 160, 325));
}

} // namespace
