// SPDX-License-Identifier: GPL-3.0-or-later
// The unit dialogs: guardians, animated guardians, spawn and convert units.

#include "dialogs/SelectionDialog.h"
#include "model/AnimGuardianCatalogue.h"
#include "model/TextList.h"
#include "model/UnitsCatalogue.h"
#include "pages/PictureBox.h"
#include "platform/Files.h"
#include "tests/dialogs/SelectionDesk.h"
#include "tests/dialogs/StandinUnitTexts.h"
#include "xml/Query.h"
#include "xml/XmlDocument.h"

#include <QCollator>
#include <QCoreApplication>
#include <QLabel>
#include <QLocale>
#include <QScrollBar>

#include <gtest/gtest.h>

#include <algorithm>

using namespace dialogstest;

namespace {

// The helpers read the preview controls of whichever dialog of the given kind the desk holds.
// machine is declared before desk, so it is built first.
class UnitDialogsTest : public ::testing::Test {
protected:
    // Loads a fresh treasure before opening, so every dialog opens against known editor values.
    // The default type serves the guardian and animated guardian dialogs.
    dialogs::SelectionDialog& openFor(Kind kind, const std::string& type = "AdjustResource")
    {
        desk.load(SelectionDesk::treasure(type));
        return desk.open(kind);
    }
    // Returns a reference into the PictureBox. Copy it into a QImage, as the missing-portrait test
    // does, to keep a value across later clicks.
    const QImage& portrait(Kind kind)
    {
        return SelectionDesk::control<pages::PictureBox>(desk.dialog(kind), "UnitImage").picture();
    }
    QString description(Kind kind)
    {
        return SelectionDesk::control<QLabel>(desk.dialog(kind), "UnitText").text();
    }

    // What the preview of a unit must show, read from the catalogue, the game's unit data and the
    // string table here.
    struct Expected {
        QImage portrait;
        QString description;
    };
    // Finds the portrait file in the machine's portrait folder without regard to case. The
    // description is the game's unit-data text, which is "" when the unit data doesn't name the
    // unit.
    Expected expectedFor(const model::UnitEntry& unit)
    {
        const auto file = platform::resolveCaseBlind(machine.portraitFolder(), unit.picture);
        const std::string text = StandinUnitTexts(desk.profile()).gameText(unit);
        return {QImage(QString::fromStdString(file.string())), QString::fromStdString(text)};
    }
    // Builds a new catalogue from the profile's UnitsPath on every call.
    model::UnitsCatalogue units() { return model::UnitsCatalogue(desk.profile().UnitsPath); }

    SelectionMachine machine;
    SelectionDesk desk{machine};
};

TEST_F(UnitDialogsTest, AnimalsAreSortedForGuardiansAndInFileOrderForSpawnUnits)
{
    QStringList fileOrder;
    // File order of the "Tiere" category as the catalogue lists it. Both dialogs must offer
    // exactly these 24 names.
    for (const std::string& name : units().germanNamesInCategory("Tiere"))
        fileOrder << QString::fromStdString(name);
    ASSERT_EQ(fileOrder.size(), 24);

    openFor(Kind::Guardian);
    SelectionDesk::clickEntry(desk.list(Kind::Guardian, "GuardianIndex"), "Tiere");
    const QStringList guardians = SelectionDesk::entries(desk.list(Kind::Guardian, "GuardianUnitList"));
    desk.cancel(Kind::Guardian);
    openFor(Kind::SpawnUnit, "SpawnUnit");
    SelectionDesk::clickEntry(desk.list(Kind::SpawnUnit, "SpawnIndex"), "Tiere");
    const QStringList spawnUnits = SelectionDesk::entries(desk.list(Kind::SpawnUnit, "SpawnUnitList"));

    EXPECT_EQ(spawnUnits, fileOrder);
    EXPECT_EQ(spawnUnits.front(), "Nashorn");
    ASSERT_EQ(guardians.size(), 24);
    EXPECT_EQ(guardians.front(), "Alligator");
    QStringList sorted = fileOrder;
    // The expected order is a case-insensitive German collation. Under it, umlauts sort beside
    // their base vowel, so "Löwe" falls before "Nashorn".
    QCollator german(QLocale(QLocale::German, QLocale::Germany));
    german.setCaseSensitivity(Qt::CaseInsensitive);
    std::sort(sorted.begin(), sorted.end(), german);
    EXPECT_EQ(guardians, sorted);
    // Umlauts stand beside their vowels, not after "z".
    EXPECT_LT(guardians.indexOf("Löwe"), guardians.indexOf("Nashorn"));
    // The first unit of the new category is selected and previewed.
    EXPECT_EQ(SelectionDesk::selected(desk.list(Kind::SpawnUnit, "SpawnUnitList")), QStringList{"Nashorn"});
    // The spawn dialog previews its first entry, "Nashorn", as soon as the category is chosen,
    // with no click on the unit list.
    EXPECT_EQ(portrait(Kind::SpawnUnit), expectedFor(*units().findInCategory("Tiere", "Nashorn")).portrait);
}

// Long unit names fit the list: no horizontal scroll bar, the name shortened where it must be and
// shown whole as the entry's tooltip.
TEST_F(UnitDialogsTest, UnitListsShowEveryNameWithoutAHorizontalScrollBar)
{
    // Only the guardian and spawn dialogs have a category index, so only they are walked category
    // by category.
    const std::pair<Kind, const char*> lists[] = {{Kind::Guardian, "GuardianIndex"},
                                                  {Kind::SpawnUnit, "SpawnIndex"}};
    for (const auto& [kind, indexName] : lists) {
        SCOPED_TRACE(indexName);
        dialogs::SelectionDialog& dialog =
            openFor(kind, kind == Kind::SpawnUnit ? "SpawnUnit" : "AdjustResource");
        QListWidget& index = desk.list(kind, indexName);
        QListWidget& unitList =
            desk.list(kind, kind == Kind::SpawnUnit ? "SpawnUnitList" : "GuardianUnitList");
        // Tracks the widest unit name in pixels. The check after the loop proves the test saw
        // names too long for the list.
        int widest = 0;
        for (const QString& category : SelectionDesk::entries(index)) {
            SelectionDesk::clickEntry(index, category);
            // Lets the list relayout after the category change, so the scroll bar's visibility
            // reflects the new entries.
            QCoreApplication::processEvents();
            EXPECT_FALSE(unitList.horizontalScrollBar()->isVisible()) << category.toStdString();
            for (int row = 0; row < unitList.count(); ++row) {
                const QListWidgetItem* item = unitList.item(row);
                // The item keeps the whole name as both its text and its tooltip, so any
                // shortening happens only in how it is drawn.
                EXPECT_EQ(item->toolTip(), item->text());
                // No item may reach past the viewport's right edge.
                EXPECT_LE(unitList.visualItemRect(item).right(), unitList.viewport()->rect().right())
                    << item->text().toStdString();
                widest = std::max(widest, unitList.fontMetrics().horizontalAdvance(item->text()));
            }
        }
        EXPECT_GT(widest, unitList.viewport()->width()) << "the catalogue holds names longer than the list";
        // Closes through the Cancel button's caption rather than desk.cancel.
        SelectionDesk::clickButton(dialog, dialogs::SelectionDialog::cancelCaption());
    }
}

TEST_F(UnitDialogsTest, ShipsAreOfferedOnlyInTheAsianDynastiesAndConvertUnitsNowhere)
{
    // In every edition, both category dialogs must offer "Tiere", must never offer "Convert", and
    // must offer "Schiffe" only in AD. The first category is preselected when a dialog opens.
    for (const std::string edition : {"CL", "WC", "AD"}) {
        SCOPED_TRACE(edition);
        desk.setEdition(edition);
        for (const auto& [kind, index, type] : {std::tuple{Kind::Guardian, "GuardianIndex", "AdjustResource"},
                                                std::tuple{Kind::SpawnUnit, "SpawnIndex", "SpawnUnit"}}) {
            openFor(kind, type);
            const QStringList categories = SelectionDesk::entries(desk.list(kind, index));
            EXPECT_EQ(categories.contains("Schiffe"), edition == "AD") << categories.join(",").toStdString();
            EXPECT_FALSE(categories.contains("Convert"));
            EXPECT_TRUE(categories.contains("Tiere"));
            EXPECT_EQ(SelectionDesk::selected(desk.list(kind, index)), QStringList{categories.front()});
            desk.cancel(kind);
        }
    }
    // The CL guardian dialog offers exactly these.
    desk.setEdition("CL");
    // In CL, the guardian index holds exactly these four categories, in this order.
    openFor(Kind::Guardian);
    EXPECT_EQ(SelectionDesk::entries(desk.list(Kind::Guardian, "GuardianIndex")),
              (QStringList{"Infantrie", "Kavallerie", "Söldner", "Tiere"}));
}

TEST_F(UnitDialogsTest, SoheiUnderMercenariesPreviewsTheMercenary)
{
    // Sohei appears both under "Söldner" and under "Infantrie", and lookup by name alone returns
    // the infantry entry. Because the two descriptions differ, the preview shows which entry the
    // dialog used.
    const auto mercenary = units().findInCategory("Söldner", "Sohei");
    const auto infantry = units().findByGermanName("Sohei");
    ASSERT_TRUE(mercenary && infantry);
    ASSERT_EQ(infantry->category, "Infantrie");
    const Expected expected = expectedFor(*mercenary);
    ASSERT_FALSE(expected.description.isEmpty());
    ASSERT_NE(expected.description, expectedFor(*infantry).description);

    openFor(Kind::Guardian);
    SelectionDesk::clickEntry(desk.list(Kind::Guardian, "GuardianIndex"), "Söldner");
    SelectionDesk::clickEntry(desk.list(Kind::Guardian, "GuardianUnitList"), "Sohei");
    EXPECT_EQ(description(Kind::Guardian), expected.description);
    EXPECT_EQ(portrait(Kind::Guardian), expected.portrait);
    EXPECT_FALSE(portrait(Kind::Guardian).isNull());
    // Accepting appends the German name after the "Wolf" that the loaded treasure already holds.
    desk.accept(Kind::Guardian);
    // The editor keeps the German name only.
    EXPECT_EQ(desk.editorEntries("GuardianList"), (QStringList{"Wolf", "Sohei"}));
}

TEST_F(UnitDialogsTest, AnimatedGuardianAndConvertUnitPreviewPortraitAndDescription)
{
    // file holds the names in the order of their source file. other is a second unit, clicked
    // after the first to prove that the preview follows the selection.
    struct Case {
        Kind kind;
        const char* type;
        const char* list;
        std::vector<std::string> file;
        QString other;
    };
    // The animated guardian list comes from its own catalogue and the convert list from a plain
    // text list. Each dialog must show its names in that file order.
    const Case cases[] = {
        {Kind::AnimatedGuardian, "AdjustResource", "AnimGuardianList",
         model::AnimGuardianCatalogue(desk.profile().AnimGuardiansPath).germanNames(), "Tiger"},
        {Kind::ConvertUnit, "ConvertUnit", "ConvertList",
         model::TextList::read(desk.profile().ConvertableUnitsPath), "Gurkha"},
    };
    for (const Case& test : cases) {
        SCOPED_TRACE(test.list);
        openFor(test.kind, test.type);
        QListWidget& list = desk.list(test.kind, test.list);
        QStringList file;
        for (const std::string& name : test.file)
            file << QString::fromStdString(name);
        EXPECT_EQ(SelectionDesk::entries(list), file);
        const QString first = file.front();
        EXPECT_EQ(SelectionDesk::selected(list), QStringList{first});
        // The first entry is already selected on open. Clicking it still has to leave a correct
        // preview, and clicking other must then replace it.
        for (const QString& name : {first, test.other}) {
            SelectionDesk::clickEntry(list, name);
            // Each expected preview is looked up by German name alone in the units catalogue.
            const Expected expected = expectedFor(*units().findByGermanName(name.toStdString()));
            ASSERT_FALSE(expected.portrait.isNull());
            ASSERT_FALSE(expected.description.isEmpty());
            EXPECT_EQ(portrait(test.kind), expected.portrait) << name.toStdString();
            EXPECT_EQ(description(test.kind), expected.description) << name.toStdString();
        }
        desk.cancel(test.kind);
    }
    EXPECT_TRUE(desk.boxes.shown().empty());
}

TEST_F(UnitDialogsTest, AGuardianAddedTwiceStandsTwice)
{
    desk.load(SelectionDesk::treasure("AdjustResource"));
    // Opens, picks "Puma" and accepts twice over. The editor list keeps both additions rather than
    // merging them.
    for (int time = 0; time < 2; ++time) {
        desk.open(Kind::Guardian);
        SelectionDesk::clickEntry(desk.list(Kind::Guardian, "GuardianIndex"), "Tiere");
        SelectionDesk::clickEntry(desk.list(Kind::Guardian, "GuardianUnitList"), "Puma");
        desk.accept(Kind::Guardian);
    }
    EXPECT_EQ(desk.editorEntries("GuardianList"), (QStringList{"Wolf", "Puma", "Puma"}));
}

TEST_F(UnitDialogsTest, SpawnAndConvertUnitsComposeTheirTextsAgain)
{
    // A spawn unit added to one already there: "und weitere Einheiten", the same sentence.
    desk.session.infoTexts().SetKey(model::TreasureType::SpawnUnit, "C");
    // With info-text key "C" chosen for spawn units, the sentence names the count and first unit
    // and adds "und weitere Einheiten" for the second unit.
    openFor(Kind::SpawnUnit, "SpawnUnit");
    SelectionDesk::clickEntry(desk.list(Kind::SpawnUnit, "SpawnIndex"), "Kavallerie");
    SelectionDesk::clickEntry(desk.list(Kind::SpawnUnit, "SpawnUnitList"), "Husar");
    desk.accept(Kind::SpawnUnit);
    EXPECT_EQ(desk.editorEntries("SpawnUnitList"), (QStringList{"Außenpostenwagen", "Husar"}));
    EXPECT_EQ(desk.page->values().rolloverText,
              "Die lange gesuchten Einheiten aus eurer Heimat: 2 Außenpostenwagen und weitere Einheiten");
    // The page counts as edited after the dialog composes a new rollover text.
    EXPECT_TRUE(desk.page->editedFlag());

    // The convert unit replaces the one there.
    desk.session.infoTexts().SetKey(model::TreasureType::ConvertUnit, "A");
    // setConvertUnitCount(1) sets the count used for the convert unit's composed sentence.
    desk.session.setConvertUnitCount(1);
    openFor(Kind::ConvertUnit, "ConvertUnit");
    SelectionDesk::clickEntry(desk.list(Kind::ConvertUnit, "ConvertList"), "Siedler");
    desk.accept(Kind::ConvertUnit);
    // Unlike spawn units, the chosen convert unit replaces the existing entry.
    EXPECT_EQ(desk.editorEntries("ConvertUnitList"), QStringList{"Siedler"});
    EXPECT_EQ(desk.page->values().rolloverText,
              "Ein Siedler, der von irgendwelchen Verbrechern als Geisel festgehalten wird! Befreit ihn!");
    // desk.composed records each text composition in order: one for the spawn unit, then one for
    // the convert unit.
    EXPECT_EQ(desk.composed, (std::vector<TreasureType>{TreasureType::SpawnUnit, TreasureType::ConvertUnit}));
}

TEST_F(UnitDialogsTest, TheStringTableIsReadAgainWhenItChanges)
{
    const auto tiger = units().findByGermanName("Tiger");
    ASSERT_TRUE(tiger);
    openFor(Kind::AnimatedGuardian);
    SelectionDesk::clickEntry(desk.list(Kind::AnimatedGuardian, "AnimGuardianList"), "Tiger");
    const QString before = description(Kind::AnimatedGuardian);
    ASSERT_FALSE(before.isEmpty());

    // Rewrites the string table on disk, setting the text of the String whose _locID is the
    // tiger's game id. Layout::Preserve is passed when loading the file.
    auto table = xml::XmlDocument::load(desk.profile().StringTablePath, xml::Layout::Preserve);
    const auto gameId = StandinUnitTexts(desk.profile()).protoRolloverId(tiger->protoName);
    ASSERT_TRUE(gameId);
    xml::setText(xml::selectFirst(table.root(), "//String[@_locID=$id]", {{"id", *gameId}}),
                 "Ein Tiger mit einer neuen, etwas längeren Beschreibung.");
    table.save(desk.profile().StringTablePath);

    // Selecting another unit and then the tiger again makes the dialog resolve the description
    // anew, so the label must now hold the edited text.
    SelectionDesk::clickEntry(desk.list(Kind::AnimatedGuardian, "AnimGuardianList"), "Alligator");
    SelectionDesk::clickEntry(desk.list(Kind::AnimatedGuardian, "AnimGuardianList"), "Tiger");
    EXPECT_EQ(description(Kind::AnimatedGuardian), "Ein Tiger mit einer neuen, etwas längeren Beschreibung.");
}

TEST_F(UnitDialogsTest, AMissingPortraitIsReportedAndTheDialogStaysUsable)
{
    // Deletes Puma's portrait file before the dialog opens, so the preview has to fail when Puma
    // is picked.
    const auto puma = units().findInCategory("Tiere", "Puma");
    ASSERT_TRUE(puma);
    const auto file = platform::resolveCaseBlind(machine.portraitFolder(), puma->picture);
    ASSERT_TRUE(std::filesystem::remove(file));

    dialogs::SelectionDialog& dialog = openFor(Kind::Guardian);
    SelectionDesk::clickEntry(desk.list(Kind::Guardian, "GuardianIndex"), "Tiere");
    // The portrait and text are copied before picking Puma, so they can be compared after the
    // failed preview.
    const QImage before = portrait(Kind::Guardian);
    const QString beforeText = description(Kind::Guardian);
    SelectionDesk::clickEntry(desk.list(Kind::Guardian, "GuardianUnitList"), "Puma");

    // Exactly one box appears, captioned "Fehler", and its text names the missing picture file.
    ASSERT_EQ(desk.boxes.shown().size(), 1u);
    EXPECT_EQ(desk.boxes.shown().front().caption, "Fehler");
    EXPECT_TRUE(desk.boxes.shown().front().text.contains(QString::fromStdString(puma->picture)));
    // The failed preview leaves the previous unit's portrait and description in place, and the
    // dialog stays open.
    EXPECT_EQ(portrait(Kind::Guardian), before);
    EXPECT_EQ(description(Kind::Guardian), beforeText);
    EXPECT_TRUE(dialog.isVisible());
    // A unit whose portrait exists previews normally again, and accepting adds it after the
    // treasure's existing "Wolf".
    SelectionDesk::clickEntry(desk.list(Kind::Guardian, "GuardianUnitList"), "Wolf");
    EXPECT_NE(portrait(Kind::Guardian), before);
    desk.accept(Kind::Guardian);
    EXPECT_EQ(desk.editorEntries("GuardianList"), (QStringList{"Wolf", "Wolf"}));
}

} // namespace
