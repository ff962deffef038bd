// SPDX-License-Identifier: GPL-3.0-or-later
// The main window under the themes players run: every text readable against what lies behind it
// and whole, the Alt shortcuts without clashes, every control within a window that fits a
// 1280 x 800 screen, and the focus visible on every Tab stop of the editor page.

#include "tests/support/Readability.h"
#include "model/ListComposition.h"
#include "pages/ListSession.h"
#include "pages/NuggetGrid.h"
#include "tests/listview/ListViewMachine.h"
#include "tests/support/TabWalk.h"

#include <QApplication>
#include <QTest>

#include <gtest/gtest.h>

#include <optional>
#include <utility>
#include <vector>

namespace listviewtest {

namespace {

using testsupport::Look;
using testsupport::Palette;

// What the window shows: the start view, the composition page, or the editor page on a treasure
// of one type, or on a row of a mod's list (notes on numbers out of range, or a type the program
// does not know).
struct View {
    const char* name;
    std::optional<int> page;
    const char* type = nullptr;
    std::optional<int> foreignRow = std::nullopt;
};

const View Views[] = {
    {"start view", std::nullopt},
    {"composition page", 0},
    {"editor, resource", 1, "AdjustResource"},
    {"editor, technology", 1, "GiveTech"},
    {"editor, spawned units", 1, "SpawnUnit"},
    {"editor, freed units", 1, "ConvertUnit"},
    {"editor, speed", 1, "AdjustSpeed"},
    {"editor, numbers out of range", 1, nullptr, 0},
    {"editor, unknown type", 1, nullptr, 1},
};

// The window's usual size, and the largest minimum a 1280 x 800 screen with a panel allows.
constexpr QSize UsualSize(973, 794);
constexpr QSize SmallScreenRoom(1260, 720);

class ReadabilityTest : public ::testing::Test {
protected:
    // Every treasure of the Asian Dynasties' catalogue in one list, opened.
    void openFullList(ListViewMachine& ui)
    {
        ui.chooseList(model::Edition::AD, "Alle Schaetze");
        ui.writeList({});
        model::ListComposition(ui.session().profile(), ui.session().activeListName(), ui.session().entryIds(),
                               ui.session().pause())
            .AddNuggetsToList(model::TransferMode::All);
        ASSERT_TRUE(ui.openList());
    }

    // A mod's list: a treasure with an amount and a difficulty beyond their ranges, and one of a
    // type the program does not know.
    void openForeignList(ListViewMachine& ui)
    {
        ui.chooseList(model::Edition::AD, "Fremd");
        ui.writeList({{"1", "Viel", "AdjustResource", "NuggetBearCampsite",
                       "\t\t\t\t<resource>Food</resource>\r\n\t\t\t\t<amount>99999</amount>\r\n"
                       "\t\t\t\t<maptype>newEngland</maptype>\r\n\t\t\t\t<difficulty>7</difficulty>\r\n"},
                      {"2", "Handelsposten", "AdjustTrade", "ypNuggetTradingPost",
                       "\t\t\t\t<maptype>silkRoad1</maptype>\r\n"}});
        ASSERT_TRUE(ui.openList());
    }

    void show(ListViewMachine& ui, const View& view)
    {
        if (view.foreignRow) {
            ASSERT_NO_FATAL_FAILURE(openForeignList(ui));
            ui.showPage(*view.page);
            ui.chooseRow(QStringLiteral("NewNuggetListForEdit"), *view.foreignRow);
        } else if (view.page) {
            ASSERT_NO_FATAL_FAILURE(openFullList(ui));
            ui.showPage(*view.page);
        }
        if (view.type) {
            auto& grid = ui.control<pages::NuggetGrid>(QStringLiteral("NewNuggetListForEdit"));
            int row = 0;
            while (row < grid.rowCount() && grid.cell(row, pages::NuggetGrid::TypeColumn) != view.type)
                ++row;
            ASSERT_LT(row, grid.rowCount()) << view.type;
            ui.chooseRow(QStringLiteral("NewNuggetListForEdit"), row);
        }
        settle(ui);
    }

    static void settle(ListViewMachine& ui)
    {
        ui.main().show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&ui.main()));
        QCoreApplication::processEvents();
    }

    static std::string lines(const QStringList& faults) { return faults.join('\n').toStdString(); }
};

TEST_F(ReadabilityTest, EveryTextIsReadableAndWholeUnderEveryLook)
{
    for (const Look& look : testsupport::PlayersLooks) {
        const testsupport::LookScope scope(look);
        for (const View& view : Views) {
            SCOPED_TRACE(std::string(view.name) + ", " + testsupport::describe(look));
            ListViewMachine ui;
            ui.main().resize(UsualSize);
            ASSERT_NO_FATAL_FAILURE(show(ui, view));
            // A larger font may make the window larger than usual, never cut its texts.
            const QStringList lowContrast = testsupport::lowContrastTexts(ui.main());
            EXPECT_TRUE(lowContrast.isEmpty()) << lines(lowContrast);
            const QStringList cut = testsupport::cutTexts(ui.main());
            EXPECT_TRUE(cut.isEmpty()) << lines(cut);
            const QStringList outside = testsupport::controlsOutside(ui.main());
            EXPECT_TRUE(outside.isEmpty()) << lines(outside);
        }
    }
}

// The pages and the bottom button share one window: their Alt shortcuts must not clash, and every
// button with a word has one.
TEST_F(ReadabilityTest, AltShortcutsAreUniqueAcrossTheWindowsViews)
{
    ListViewMachine ui;
    QList<QWidget*> seen;
    for (const View& view : Views) {
        SCOPED_TRACE(view.name);
        ASSERT_NO_FATAL_FAILURE(show(ui, view));
        const QStringList clashes = testsupport::mnemonicClashes(ui.main());
        EXPECT_TRUE(clashes.isEmpty()) << lines(clashes);
        const QStringList missing = testsupport::buttonsWithoutMnemonic(ui.main());
        EXPECT_TRUE(missing.isEmpty()) << lines(missing);
        for (QWidget* widget : ui.main().findChildren<QWidget*>())
            if (widget->isVisible() && !seen.contains(widget))
                seen.append(widget);
        if (view.page)
            ui.main().showStartView();
    }
    // The type panel's four "Edit" buttons take turns in one place and share their shortcut; the
    // text button changes its caption but keeps its shortcut.
    QList<QWidget*> oneOfEach;
    bool typeEditSeen = false;
    for (QWidget* widget : seen) {
        const bool typeEdit = widget->parentWidget() && widget->parentWidget()->objectName() == "TypePanel" &&
                              widget->objectName().endsWith(QStringLiteral("Edit"));
        if (typeEdit && std::exchange(typeEditSeen, true))
            continue;
        oneOfEach.append(widget);
    }
    const QStringList clashes = testsupport::mnemonicClashes(oneOfEach);
    EXPECT_TRUE(clashes.isEmpty()) << lines(clashes);
}

TEST_F(ReadabilityTest, TheWindowFitsASmallScreenWithEveryControlInReach)
{
    for (const Look& look : {Look{Palette::Default, 0}, Look{Palette::Default, 12}}) {
        const testsupport::LookScope scope(look);
        for (const View& view : Views) {
            SCOPED_TRACE(std::string(view.name) + ", " + testsupport::describe(look));
            ListViewMachine ui;
            ASSERT_NO_FATAL_FAILURE(show(ui, view));
            const QSize least = ui.main().minimumSizeHint().expandedTo(ui.main().minimumSize());
            EXPECT_LE(least.width(), SmallScreenRoom.width());
            EXPECT_LE(least.height(), SmallScreenRoom.height());
            ui.main().resize(SmallScreenRoom);
            QCoreApplication::processEvents();
            EXPECT_EQ(ui.main().size(), SmallScreenRoom);
            const QStringList outside = testsupport::controlsOutside(ui.main());
            EXPECT_TRUE(outside.isEmpty()) << lines(outside);
            const QStringList cut = testsupport::cutTexts(ui.main());
            EXPECT_TRUE(cut.isEmpty()) << lines(cut);
        }
    }
}

// A larger window gives its room to the grids and lists.
TEST_F(ReadabilityTest, ALargerWindowGivesItsRoomToTheGridsAndLists)
{
    ListViewMachine ui;
    ASSERT_NO_FATAL_FAILURE(show(ui, Views[2]));
    ui.main().resize(UsualSize);
    QCoreApplication::processEvents();
    // The grid grows in height; the lists and the texts in both directions.
    const std::pair<const char*, bool> growing[] = {{"NewNuggetListForEdit", false},
                                                    {"MapNameList", true},
                                                    {"GuardianList", true},
                                                    {"RollOverTextMemo", true}};
    std::vector<QSize> before;
    for (const auto& [name, wider] : growing)
        before.push_back(ui.control(QString::fromLatin1(name)).size());
    ui.main().resize(UsualSize + QSize(300, 200));
    QCoreApplication::processEvents();
    for (std::size_t i = 0; i < std::size(growing); ++i) {
        const auto& [name, wider] = growing[i];
        const QSize after = ui.control(QString::fromLatin1(name)).size();
        EXPECT_GT(after.height(), before[i].height()) << name;
        if (wider) {
            EXPECT_GT(after.width(), before[i].width()) << name;
        }
    }

    // On the composition page both grids grow both ways.
    ui.showPage(0);
    ui.main().resize(UsualSize);
    QCoreApplication::processEvents();
    const QSize usualGrid = ui.control(QStringLiteral("OrgNuggetList")).size();
    ui.main().resize(UsualSize + QSize(300, 200));
    QCoreApplication::processEvents();
    for (const char* grid : {"OrgNuggetList", "NewNuggetList"}) {
        const QSize after = ui.control(QString::fromLatin1(grid)).size();
        EXPECT_GT(after.width(), usualGrid.width()) << grid;
        EXPECT_GT(after.height(), usualGrid.height()) << grid;
    }
}

TEST_F(ReadabilityTest, EveryTabStopOfThePagesShowsItsFocus)
{
    for (const Look& look : {Look{Palette::Default, 0}, Look{Palette::Dark, 0}}) {
        const testsupport::LookScope scope(look);
        for (const View& view : {Views[1], Views[2], Views[4]}) {
            SCOPED_TRACE(std::string(view.name) + ", " + testsupport::describe(look));
            ListViewMachine ui;
            ASSERT_NO_FATAL_FAILURE(show(ui, view));
            auto& grid =
                ui.control(QString::fromLatin1(view.type ? "NewNuggetListForEdit" : "OrgNuggetList"));
            const QStringList stops = testsupport::tabWalk(ui.main(), grid);
            ASSERT_GE(stops.size(), 7) << testsupport::joined(stops);
            for (const QString& name : stops) {
                QWidget* stop = ui.main().findChild<QWidget*>(name);
                ASSERT_NE(stop, nullptr) << name.toStdString();
                EXPECT_TRUE(testsupport::showsFocus(*stop)) << name.toStdString();
            }
        }
    }
}

} // namespace

} // namespace listviewtest
