// SPDX-License-Identifier: GPL-3.0-or-later
#include "model/NuggetListDocument.h"
#include "model/StringTable.h"
#include "pages/EditorPage.h"
#include "pages/ListSession.h"
#include "pages/NuggetGrid.h"
#include "pages/ShapeFrame.h"
#include "tests/game/ProgramMachine.h"
#include "xml/Query.h"

#include <QLineEdit>
#include <QPlainTextEdit>
#include <QTabBar>
#include <QTabWidget>
#include <QTest>

#include <gtest/gtest.h>

namespace {

namespace fs = std::filesystem;
using model::Edition;
using platform::Button;

// The player starts the program, creates a Classic list with the proposed name, copies the ten
// treasures, raises the amount of the first one and saves it, and installs the list.
void runTypicalRequest(const StandInMachine::Options& options)
{
    // Plays a whole session through the program's controls, as a player would, and checks the
    // files after each stage. The stages are a new Classic list with the proposed name, all ten
    // treasures copied into it, the first one's amount raised and saved, and the list installed
    // into the game. The save must append one string pair and rewrite only the first treasure's
    // bytes; installing then saves the other nine, each with its own pair. The second test repeats
    // the run for each of nine game layouts.
    gametest::ProgramMachine program(options);
    const model::EditionProfile profile = program.profile(Edition::CL);
    const long long lastGameId = model::OwnStringThreshold(Edition::CL);

    program.click("CreateEmptyNuggetXML");
    EXPECT_EQ(program.control<QLineEdit>("NuggetfileName")->text(), "My Nuggets 1");
    program.click("Action");
    // Action creates the list file in the profile's list folder, and the tab control stays on its
    // first page.
    const fs::path list = profile.ListFile("My Nuggets 1");
    ASSERT_TRUE(fs::exists(list));
    auto* pageControl = program.control<QTabWidget>("PG");
    EXPECT_EQ(pageControl->currentIndex(), 0);

    program.click("AddAllNuggets");
    // Each copied treasure is named Schatz 1 to Schatz 10 in order and carries a non-empty
    // sentence key.
    const std::vector<model::NuggetRow> copied =
        model::NuggetListDocument::load(list, Edition::CL).listRows();
    ASSERT_EQ(copied.size(), 10u);
    for (std::size_t index = 0; index < copied.size(); ++index) {
        EXPECT_EQ(copied[index].name, "Schatz " + std::to_string(index + 1));
        EXPECT_FALSE(copied[index].key.empty());
    }

    QTabBar* tabs = pageControl->tabBar();
    // The tab is clicked at the centre of its rectangle, so switching pages runs as it does for a
    // player; the editor then shows the first row.
    QTest::mouseClick(tabs, Qt::LeftButton, {}, tabs->tabRect(1).center());
    ASSERT_EQ(pageControl->currentIndex(), 1);
    auto* grid = program.control<pages::NuggetGrid>("NewNuggetListForEdit");
    ASSERT_EQ(grid->selectedRow(), 0);
    EXPECT_EQ(grid->cell(0, 0), "Schatz 1");
    const std::string key = program.session().infoTexts().Key(model::TreasureType::AdjustResource);
    const QString textBefore = program.control<QPlainTextEdit>("RollOverTextMemo")->toPlainText();

    program.clickSpinUp("ResourceAmount");
    pages::EditorPage& editor = program.main().editorPage();
    EXPECT_TRUE(editor.editedFlag());
    // The save shape turns red while changes are unsaved and dark green after the save below. The
    // sentence key stays, and only the text is composed again from the new amount.
    EXPECT_EQ(program.control<pages::ShapeFrame>("SaveShape")->penColour(), QColor(255, 0, 0));
    EXPECT_EQ(program.session().infoTexts().Key(model::TreasureType::AdjustResource), key)
        << "the same sentence";
    const QString textAfter = program.control<QPlainTextEdit>("RollOverTextMemo")->toPlainText();
    EXPECT_NE(textAfter, textBefore) << "composed again with the new amount";

    // Bytes taken before saving, to check below that the save changed the first treasure alone.
    const std::string listBefore = gametest::readBytes(list);
    program.click("SaveChanges");
    {
        const model::StringTable table = model::StringTable::load(profile.StringTablePath, Edition::CL);
        EXPECT_EQ(table.text(lastGameId + 1), textAfter.toStdString());
        EXPECT_TRUE(table.text(lastGameId + 2).has_value());
        const model::NuggetListDocument document = model::NuggetListDocument::load(list, Edition::CL);
        const pugi::xml_node first = document.nuggets().at(0);
        EXPECT_EQ(xml::childText(first, "rolloverstringid"), std::to_string(lastGameId + 1));
        EXPECT_EQ(xml::childText(first, "applystringid"), std::to_string(lastGameId + 2));
        EXPECT_EQ(xml::childText(first, "amount"), "90");
        EXPECT_EQ(xml::attributeText(first, 2), key);
        EXPECT_EQ(xml::attributeText(first, 3), "true");
        // The save wrote the first treasure's bytes alone.
        const std::string listAfter = gametest::readBytes(list);
        // Finds the first nugget's span, from its opening tag to the start of its closing tag. The
        // bytes before that span, and those from the closing tag on, must match before and after
        // the save.
        const auto firstTreasure = [](const std::string& bytes) {
            const std::size_t begin = bytes.find("<nugget ");
            return std::make_pair(begin, bytes.find("</nugget>", begin));
        };
        const auto [beginBefore, endBefore] = firstTreasure(listBefore);
        const auto [beginAfter, endAfter] = firstTreasure(listAfter);
        EXPECT_EQ(listAfter.substr(0, beginAfter), listBefore.substr(0, beginBefore));
        EXPECT_EQ(listAfter.substr(endAfter), listBefore.substr(endBefore));
    }
    EXPECT_EQ(program.control<pages::ShapeFrame>("SaveShape")->penColour(), QColor(0, 100, 0));

    // Installing asks a question, answered Yes, and then reports, answered Ok.
    program.machine.boxes.enqueue({Button::Yes, Button::Ok});
    program.click("UseTheNewNuggets");
    const fs::path installed = program.machine.gameFile("data/nuggets.xml");
    ASSERT_TRUE(fs::exists(installed));
    EXPECT_EQ(gametest::readBytes(installed), gametest::readBytes(list));
    const model::NuggetListDocument document = model::NuggetListDocument::load(list, Edition::CL);
    EXPECT_EQ(xml::childText(document.nuggets().at(0), "rolloverstringid"), std::to_string(lastGameId + 1))
        << "the saved treasure is not saved again";
    // The install saves the nine unsaved treasures. Each is marked true at attribute index 3 and
    // has 15 map types, and they take the following pairs in row order: index 1 gets rollover id
    // lastGameId + 3, index 9 gets lastGameId + 19.
    for (std::size_t index = 1; index < 10; ++index) {
        const pugi::xml_node nugget = document.nuggets().at(index);
        EXPECT_EQ(xml::attributeText(nugget, 3), "true") << index;
        EXPECT_EQ(std::distance(nugget.children("maptype").begin(), nugget.children("maptype").end()), 15)
            << index;
        EXPECT_EQ(xml::childText(nugget, "rolloverstringid"), std::to_string(lastGameId + 1 + 2 * index))
            << index;
    }
    program.expectNoUnexpectedBoxes();
}

TEST(EndToEnd, FromNewToTheInstalledList)
{
    runTypicalRequest({});
}

// The same wherever the player keeps the game.
TEST(EndToEnd, FromNewToTheInstalledListOnEveryLayout)
{
    using standin::StandinLayout;
    for (StandinLayout layout :
         {StandinLayout::Wine, StandinLayout::Steam, StandinLayout::FlatpakSteam, StandinLayout::Lutris,
          StandinLayout::Bottles, StandinLayout::ProtonShortcut, StandinLayout::PlayOnLinux,
          StandinLayout::CrossOver, StandinLayout::Heroic}) {
        // The layout's number tells which run failed.
        SCOPED_TRACE(static_cast<int>(layout));
        // Each run passes the edition codes CL, WC and AD together with the given layout.
        runTypicalRequest({{"CL", "WC", "AD"}, false, true, layout});
    }
}

} // namespace
