// SPDX-License-Identifier: GPL-3.0-or-later
// What the four unit dialogs show as a unit's description on a game with unit data, on one
// without, and on one whose unit data lacks some units: the text the unit data names, else the
// carried German description; never the text behind the carried catalogue's own id.

#include "model/UnitsCatalogue.h"
#include "platform/Files.h"
#include "tests/dialogs/SelectionDesk.h"
#include "tests/dialogs/StandinUnitTexts.h"
#include "xml/Query.h"
#include "xml/XmlDocument.h"

#include <QLabel>

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>

using namespace dialogstest;

namespace {

// Each case drives one dialog. Switch to the edition, load a treasure of treasureType, open the
// dialog of kind, click category in indexList when there is one, then click germanName in
// unitList. unitOf also uses category as the lookup key: with one it calls findInCategory, without
// one it calls findByGermanName.
struct UnitCase {
    const char* edition;
    Kind kind;
    const char* treasureType;
    const char* indexList; // nullptr for the dialogs without categories
    const char* category;
    const char* unitList;
    const char* germanName;
};

// Ten cases over the three editions and the four unit dialog kinds. The count of 5 for
// ProtoLackingSome below rests on how many of these cases have a proto name in lacking.
const UnitCase unitCases[] = {
    {"CL", Kind::Guardian, "AdjustResource", "GuardianIndex", "Infantrie", "GuardianUnitList", "Pikenier"},
    {"CL", Kind::ConvertUnit, "ConvertUnit", nullptr, nullptr, "ConvertList", "Wundarzt"},
    {"CL", Kind::AnimatedGuardian, "AdjustResource", nullptr, nullptr, "AnimGuardianList", "Grizzlybär"},
    {"WC", Kind::SpawnUnit, "SpawnUnit", "SpawnIndex", "Artillerie", "SpawnUnitList", "Gatling-Kanone"},
    {"WC", Kind::AnimatedGuardian, "AdjustResource", nullptr, nullptr, "AnimGuardianList", "Berglöwe"},
    {"AD", Kind::Guardian, "AdjustResource", "GuardianIndex", "Söldner", "GuardianUnitList", "Sohei"},
    {"AD", Kind::SpawnUnit, "SpawnUnit", "SpawnIndex", "Artillerie", "SpawnUnitList", "Falkonett"},
    {"AD", Kind::SpawnUnit, "SpawnUnit", "SpawnIndex", "Artillerie", "SpawnUnitList", "Bronzehaubitze"},
    {"AD", Kind::AnimatedGuardian, "AdjustResource", nullptr, nullptr, "AnimGuardianList", "Tiger"},
    {"AD", Kind::ConvertUnit, "ConvertUnit", nullptr, nullptr, "ConvertList", "Gurkha"},
};

// Units that the third stand-in's unit data leaves out: some of the cases above and others.
const std::vector<std::string> lacking{"Pikeman", "GrizzlyBear", "xpGatlingGun",
                                       "ypTiger", "AbusGun",     "Hussar"};

// The order of the enum values is load-bearing. expectedFromGame and gameDataName are both indexed
// by static_cast<int> of this value, so reordering it mismatches the counts and the test names.
enum class GameData { WithProto, WithoutProto, ProtoLackingSome };

// WithProto and ProtoLackingSome both get a unit data file. Only ProtoLackingSome also passes the
// lacking names for the machine to leave out of it.
SelectionMachine::Options machineOptions(GameData data)
{
    SelectionMachine::Options options;
    options.proto = data != GameData::WithoutProto;
    if (data == GameData::ProtoLackingSome)
        options.protoLacks = lacking;
    return options;
}

// machine is declared before desk, so it is constructed first and desk can be built on it.
// Swapping the two members would hand desk an unconstructed machine.
class UnitDescriptionDialogsTest : public ::testing::TestWithParam<GameData> {
protected:
    SelectionMachine machine{machineOptions(GetParam())};
    SelectionDesk desk{machine};

    // Works the dialog as a user would: switch the edition, load the treasure, open the dialog,
    // pick the category if any, then pick the unit. It reads the UnitText label and cancels, so
    // the next case opens a fresh dialog.
    QString shownDescription(const UnitCase& c)
    {
        desk.setEdition(c.edition);
        desk.load(SelectionDesk::treasure(c.treasureType));
        dialogs::SelectionDialog& dialog = desk.open(c.kind);
        if (c.indexList)
            SelectionDesk::clickEntry(desk.list(c.kind, c.indexList), QString::fromUtf8(c.category));
        SelectionDesk::clickEntry(desk.list(c.kind, c.unitList), QString::fromUtf8(c.germanName));
        const QString text = SelectionDesk::control<QLabel>(dialog, "UnitText").text();
        desk.cancel(c.kind);
        return text;
    }

    // Reads the catalogue of the current edition's profile, so setEdition must come first. It
    // throws rather than asserting because gtest's ASSERT macros only work in functions returning
    // void.
    model::UnitEntry unitOf(const UnitCase& c) const
    {
        const model::UnitsCatalogue units(desk.profile().UnitsPath);
        const auto unit = c.category ? units.findInCategory(c.category, c.germanName)
                                     : units.findByGermanName(c.germanName);
        if (!unit)
            throw std::runtime_error(std::string("no unit ") + c.germanName);
        return *unit;
    }

    // The unit data should name this unit's text in two cases: always with full unit data, and
    // with partial data only when the proto name is absent from lacking. Without unit data it
    // never should.
    bool protoNames(const model::UnitEntry& unit) const
    {
        return GetParam() == GameData::WithProto ||
               (GetParam() == GameData::ProtoLackingSome &&
                std::find(lacking.begin(), lacking.end(), unit.protoName) == lacking.end());
    }
};

TEST_P(UnitDescriptionDialogsTest, EachUnitShowsTheTextItsUnitDataNamesElseTheCarriedOne)
{
    // Counts the cases answered from unit data. The per-parameter total checked at the end catches
    // a protoNames that wrongly sends every case down one branch.
    int fromGame = 0;
    for (const UnitCase& c : unitCases) {
        SCOPED_TRACE(std::string(c.edition) + " " + c.germanName);
        // The catalogue, the StandinUnitTexts and the expected texts all come from desk.profile(),
        // so the edition is switched before any of them is read.
        desk.setEdition(c.edition);
        const model::UnitEntry unit = unitOf(c);
        const StandinUnitTexts texts(desk.profile());
        const std::string game = texts.gameText(unit);
        const std::string carried = texts.carriedText(unit);
        // This is the text the string table holds under the catalogue's own rollover id. The
        // dialog must never show it, so it is asserted to differ from both other sources.
        const std::string behindCatalogueId = texts.tableText(unit.rolloverId);
        // The three sources differ, so the text shown tells which one the dialog took.
        ASSERT_FALSE(carried.empty());
        ASSERT_NE(carried, behindCatalogueId);
        EXPECT_EQ(std::filesystem::exists(desk.profile().ProtoPath), GetParam() != GameData::WithoutProto);
        if (protoNames(unit)) {
            ASSERT_FALSE(game.empty());
            ASSERT_NE(game, carried);
            ASSERT_NE(game, behindCatalogueId);
            ++fromGame;
        } else {
            // When the unit data doesn't name the unit, gameText must give "", so the carried text
            // is the one expected.
            ASSERT_EQ(game, "");
        }
        // The label must hold the game's text when the unit data names the unit, else the carried
        // German description.
        EXPECT_EQ(shownDescription(c).toStdString(), protoNames(unit) ? game : carried);
    }
    // The three counts are, in enum order: all ten cases from the full unit data, none without it,
    // and five with the partial data.
    const int expectedFromGame[] = {10, 0, 5};
    EXPECT_EQ(fromGame, expectedFromGame[static_cast<int>(GetParam())]);
    // No message box may appear for any case, whichever source the text came from.
    EXPECT_TRUE(desk.boxes.shown().empty());
}

// Turns the parameter into a readable suffix for the test name. The names array follows the enum
// order.
std::string gameDataName(const ::testing::TestParamInfo<GameData>& info)
{
    static const char* const names[] = {"WithProto", "WithoutProto", "ProtoLackingSome"};
    return names[static_cast<int>(info.param)];
}

INSTANTIATE_TEST_SUITE_P(StandinGames, UnitDescriptionDialogsTest,
                         ::testing::Values(GameData::WithProto, GameData::WithoutProto,
                                           GameData::ProtoLackingSome),
                         gameDataName);

// Uses the machine's default options. The first assertion of the test checks that their unit data
// gives the tiger a RolloverTextID.
class UnitDataChangesTest : public ::testing::Test {
protected:
    SelectionMachine machine;
    SelectionDesk desk{machine};

    // Reopens the animated guardian dialog on every call. Each reading therefore reflects the unit
    // data file as it stands at that moment.
    QString tigerDescription()
    {
        desk.load(SelectionDesk::treasure("AdjustResource"));
        dialogs::SelectionDialog& dialog = desk.open(Kind::AnimatedGuardian);
        SelectionDesk::clickEntry(desk.list(Kind::AnimatedGuardian, "AnimGuardianList"), "Tiger");
        const QString text = SelectionDesk::control<QLabel>(dialog, "UnitText").text();
        desk.cancel(Kind::AnimatedGuardian);
        return text;
    }
    // Replaces only the first occurrence of from. If from is missing, ASSERT_NE fails the test and
    // returns before the file is written.
    void rewriteProto(const std::string& from, const std::string& to)
    {
        const auto path = desk.profile().ProtoPath;
        std::string bytes = platform::readFile(path);
        const std::size_t at = bytes.find(from);
        ASSERT_NE(at, std::string::npos);
        bytes.replace(at, from.size(), to);
        platform::writeFileAtomic(path, bytes);
    }
};

// The unit data is kept parsed, yet a changed, broken or removed file is read again: a broken one
// falls back to the carried text without a message.
TEST_F(UnitDataChangesTest, AChangedBrokenOrRemovedUnitDataFileIsReadAgain)
{
    // The catalogue is read from the profile before any change, and the result of findByGermanName
    // is dereferenced without a check.
    const model::UnitEntry tiger = *model::UnitsCatalogue(desk.profile().UnitsPath).findByGermanName("Tiger");
    const StandinUnitTexts texts(desk.profile());
    const auto id = texts.protoRolloverId(tiger.protoName);
    ASSERT_TRUE(id);
    // Before any change, the dialog shows the text that the unchanged unit data names for the
    // tiger.
    EXPECT_EQ(tigerDescription().toStdString(), texts.gameText(tiger));

    // The tiger now names the string of another unit's description, a longer id.
    const model::UnitEntry lion = *model::UnitsCatalogue(desk.profile().UnitsPath).findByGermanName("Löwe");
    // The lion's id is taken from the unchanged file. texts re-reads the unit data on each call,
    // so later calls see the rewritten file.
    const auto lionId = texts.protoRolloverId(lion.protoName);
    ASSERT_TRUE(lionId);
    // The two spaces before the lion's id mean the dialog must still find the lion's string with
    // padding inside the element.
    rewriteProto("<RolloverTextID>" + *id + "</RolloverTextID>",
                 "<RolloverTextID>  " + *lionId + "</RolloverTextID>");
    EXPECT_EQ(tigerDescription().toStdString(), texts.gameText(lion));

    // Cutting the closing tag leaves the unit data unparsable. The dialog must then fall back to
    // the carried text.
    rewriteProto("</Proto>", "</Prot");
    EXPECT_EQ(tigerDescription().toStdString(), texts.carriedText(tiger));
    // With the unit data file gone, the carried text is expected again.
    std::filesystem::remove(desk.profile().ProtoPath);
    EXPECT_EQ(tigerDescription().toStdString(), texts.carriedText(tiger));
    // Neither the broken file nor the missing one may raise a message box.
    EXPECT_TRUE(desk.boxes.shown().empty());
}

} // namespace
