// SPDX-License-Identifier: GPL-3.0-or-later
// Bringing a list in through the windows: dropped on the main window or named by --import, the
// file operations dialog takes it in mode New; a list put into the list folder by hand opens.
#include "model/NuggetListDocument.h"
#include "pages/NuggetGrid.h"
#include "pages/SpinEdit.h"
#include "tests/game/ForeignList.h"
#include "tests/game/ProgramMachine.h"
#include "tests/support/RealData.h"
#include "tests/support/TempDir.h"

#include <QCoreApplication>
#include <QDragEnterEvent>
#include <QDropEvent>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMimeData>
#include <QPushButton>
#include <QRadioButton>
#include <QTabWidget>
#include <QUrl>

#include <gtest/gtest.h>

#include <fstream>

namespace {

namespace fs = std::filesystem;
using gametest::ForeignList;
using gametest::ProgramMachine;
using model::Edition;
using Mode = dialogs::FileDialogMode;

void writeFile(const fs::path& file, const std::string& bytes)
{
    std::ofstream(file, std::ios::binary) << bytes;
}

// A file dragged in from a file manager: the window first accepts the drag, then takes the drop.
void drop(QWidget& window, const QUrl& address)
{
    QMimeData data;
    data.setUrls({address});
    QDragEnterEvent enter(QPoint(20, 20), Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
    QCoreApplication::sendEvent(&window, &enter);
    ASSERT_TRUE(enter.isAccepted());
    QDropEvent event(QPointF(20, 20), Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
    QCoreApplication::sendEvent(&window, &event);
}

void drop(QWidget& window, const fs::path& file)
{
    drop(window, QUrl::fromLocalFile(QString::fromStdString(file.string())));
}

class ListImportWindowTest : public ::testing::Test {
protected:
    testsupport::TempDir outside;
    ProgramMachine program;
};

TEST_F(ListImportWindowTest, ADroppedModListIsProposedUnderItsNameAndEditionAndOpensWhenConfirmed)
{
    const fs::path file = outside / "nuggets.xml";
    writeFile(file, ForeignList);
    drop(program.main(), file);

    dialogs::ListFileDialog& dialog = program.fileDialog();
    ASSERT_TRUE(dialog.isVisible());
    EXPECT_EQ(dialog.mode(), Mode::New);
    EXPECT_EQ(program.control<QLineEdit>("NuggetfileName")->text(), "nuggets");
    EXPECT_TRUE(program.control<QRadioButton>("RBAD")->isChecked()) << "the root nuggetmanager is AD's";

    program.click("Action");
    EXPECT_FALSE(dialog.isVisible());
    const fs::path copy = program.profile(Edition::AD).ListFile("nuggets");
    ASSERT_TRUE(fs::exists(copy));
    const auto list = model::NuggetListDocument::load(copy, Edition::AD);
    ASSERT_EQ(list.listRows().size(), 2u);
    EXPECT_NE(list.listRows()[0].key, list.listRows()[1].key);

    // Every row loads: the editor shows the first treasure with its own values.
    EXPECT_EQ(program.control<QTabWidget>("PG")->currentIndex(), 1);
    EXPECT_EQ(program.control<QLineEdit>("NewNuggetName")->text(), "Blueberries");
    EXPECT_EQ(program.control<pages::SpinEdit>("ResourceAmount")->value(), 360);
    EXPECT_EQ(program.control<pages::SpinEdit>("DifficultyAmount")->value(), 4);
    EXPECT_TRUE(program.control<QLabel>("RangeNote")->toolTip().contains("12"));
    program.control<pages::NuggetGrid>("NewNuggetListForEdit")->chooseRow(1);
    EXPECT_EQ(program.control<QLineEdit>("NewNuggetName")->text(), "Cashews");
    EXPECT_TRUE(program.control<QLabel>("RangeNote")->toolTip().isEmpty());
    program.expectNoUnexpectedBoxes();
}

// A file manager sends the bytes of a name that is not UTF-8 percent-encoded; the file is found.
TEST_F(ListImportWindowTest, ADroppedFileWhoseNameIsNotUtf8IsFound)
{
    const fs::path file = outside / "J\xf6rgs Liste.xml";
    writeFile(file, ForeignList);
    drop(program.main(), QUrl::fromEncoded("file://" + QByteArray::fromStdString(file.string()).toPercentEncoding("/")));

    EXPECT_TRUE(program.fileDialog().isVisible());
    EXPECT_TRUE(program.control<QRadioButton>("RBAD")->isChecked()) << "the file was read";
    program.expectNoUnexpectedBoxes();
}

TEST_F(ListImportWindowTest, AClassicFormLeavesTheEditionToThePlayer)
{
    const fs::path file = outside / "Freundesliste.xml";
    writeFile(file, "<?xml version=\"1.0\" encoding=\"utf-8\"?>\r\n<nuggets>\r\n</nuggets>\r\n");
    program.main().requestImport(file);

    ASSERT_TRUE(program.fileDialog().isVisible());
    EXPECT_EQ(program.control<QLineEdit>("NuggetfileName")->text(), "Freundesliste");
    program.control<QRadioButton>("RBWC")->click();
    EXPECT_EQ(program.control<QLineEdit>("NuggetfileName")->text(), "Freundesliste")
        << "another edition keeps the proposed name";
    program.click("Action");
    EXPECT_EQ(gametest::readBytes(program.profile(Edition::WC).ListFile("Freundesliste")),
              gametest::readBytes(file))
        << "a list without treasures is copied byte for byte";
    program.expectNoUnexpectedBoxes();
}

TEST_F(ListImportWindowTest, AFileOfAnotherEditionsFormIsRefusedAndTheDialogStays)
{
    const fs::path file = outside / "nuggets.xml";
    writeFile(file, ForeignList);
    program.main().requestImport(file);
    program.control<QRadioButton>("RBCL")->click();
    program.click("Action");

    ASSERT_EQ(program.boxes().size(), 1u);
    EXPECT_TRUE(program.boxes().front().text.contains("nuggetmanager"));
    EXPECT_TRUE(program.fileDialog().isVisible());
    EXPECT_FALSE(fs::exists(program.profile(Edition::CL).ListFile("nuggets")));
}

TEST_F(ListImportWindowTest, AMissingFileIsNamedAndNoDialogOpens)
{
    program.main().requestImport(outside / "fehlt.xml");
    ASSERT_EQ(program.boxes().size(), 1u);
    EXPECT_TRUE(program.boxes().front().text.contains("fehlt.xml"));
    EXPECT_FALSE(program.fileDialog().isVisible());
}

// Copied into the list folder by hand, without ids: "Öffnen" gives them and every row loads.
TEST_F(ListImportWindowTest, AListPutIntoTheFolderByHandOpens)
{
    writeFile(program.profile(Edition::AD).ListFolder / "Handkopie.xml", ForeignList);
    program.openList("Handkopie", "RBAD");

    EXPECT_EQ(program.control<QTabWidget>("PG")->currentIndex(), 1);
    EXPECT_EQ(program.control<QLineEdit>("NewNuggetName")->text(), "Blueberries");
    program.control<pages::NuggetGrid>("NewNuggetListForEdit")->chooseRow(1);
    EXPECT_EQ(program.control<QLineEdit>("NewNuggetName")->text(), "Cashews");
    program.expectNoUnexpectedBoxes();
}

// The real list of a mod, put into the folder by hand: its three treasures without a type are
// shown marked and locked, without a message, and the grid never moves away from the treasure
// shown; the animated guardians of the list (none has an org) are shown as the model's.
TEST_F(ListImportWindowTest, EveryTreasureOfTheRealModListIsShown)
{
    TROVALIS_REQUIRE_REALDATA(realList, "nuggets.xml");
    writeFile(program.profile(Edition::AD).ListFolder / "Mod.xml", gametest::readBytes(realList));
    program.openList("Mod", "RBAD");

    auto* grid = program.control<pages::NuggetGrid>("NewNuggetListForEdit");
    const auto rowNamed = [grid](const QString& name) {
        for (int row = 0; row < grid->rowCount(); ++row)
            if (grid->cell(row, pages::NuggetGrid::NameColumn) == name)
                return row;
        return -1;
    };
    struct Case {
        const char* name;
        bool editable;
    };
    for (const Case& c : {Case{"Blueberries", true}, Case{"ypNuggetTradingPost1", false},
                          Case{"ypNuggetTradingPost3", false}, Case{"Blueberries2", true}}) {
        SCOPED_TRACE(c.name);
        const int row = rowNamed(QString::fromLatin1(c.name));
        ASSERT_GE(row, 0);
        grid->chooseRow(row);
        EXPECT_EQ(grid->selectedRow(), row);
        EXPECT_EQ(program.session().currentNugget(), grid->selectedRowData().key);
        EXPECT_EQ(program.control<QLineEdit>("NewNuggetName")->text(), QString::fromLatin1(c.name));
        EXPECT_EQ(program.control<QLineEdit>("NewNuggetName")->isEnabled(), c.editable);
        EXPECT_EQ(grid->cell(row, pages::NuggetGrid::TypeColumn) == pages::NuggetGrid::notEditableMark(), !c.editable);
        EXPECT_EQ(program.control<QLabel>("RangeNote")->text().contains("keinen Typ"), !c.editable);
        EXPECT_FALSE(program.control<QListWidget>("OrgAnimatedGuardianList")->count() == 0);
    }
    grid->chooseRow(rowNamed("Blueberries"));
    const QListWidget* fixed = program.control<QListWidget>("OrgAnimatedGuardianList");
    ASSERT_EQ(fixed->count(), 2);
    EXPECT_EQ(fixed->item(0)->text(), QString::fromUtf8("Schwarzbär (fix)"));
    EXPECT_EQ(program.control<QListWidget>("AnimatedGuardianList")->count(), 0);
    program.expectNoUnexpectedBoxes();
}

} // namespace
