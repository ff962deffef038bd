// SPDX-License-Identifier: GPL-3.0-or-later
#include "model/NuggetListDocument.h"
#include "pages/EditorPage.h"
#include "pages/ListSession.h"
#include "pages/NuggetGrid.h"
#include "pages/PictureBox.h"
#include "pages/SpinEdit.h"
#include "platform/Files.h"
#include "tests/listview/ListViewMachine.h"
#include "tests/support/Readability.h"
#include "xml/Query.h"
#include "xml/XmlDocument.h"

#include <QAbstractButton>
#include <QFont>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QTest>

#include <gtest/gtest.h>

#include <functional>
#include <set>

using listviewtest::ListNugget;
using listviewtest::ListViewMachine;
using pages::ListController;
using pages::NuggetGrid;
using pages::SpinEdit;

namespace {

class EditorLoadingTest : public ::testing::Test {
protected:
    // Looks up a SpinEdit by its object name and returns its numeric value; every name passed here
    // is plain ASCII, so the Latin-1 conversion keeps it unchanged.
    double amount(const char* spin) { return ui.control<SpinEdit>(QString::fromLatin1(spin)).value(); }
    bool enabled(const char* name) { return ui.control(QString::fromLatin1(name)).isEnabled(); }
    // isVisible follows Qt's rule: a control counts as shown only if it and every ancestor up to
    // its window are shown, so a control inside a hidden panel reads false.
    bool visible(const char* name) { return ui.control(QString::fromLatin1(name)).isVisible(); }
    QString memo(const char* name)
    {
        return ui.control<QPlainTextEdit>(QString::fromLatin1(name)).toPlainText();
    }
    // Chooses the treasure of the editor's grid with this name.
    void choose(const QString& name)
    {
        // Rows are scanned in grid order by the name column, so when two rows share a name the
        // first one is chosen.
        auto& grid = ui.control<NuggetGrid>("NewNuggetListForEdit");
        for (int row = 0; row < grid.rowCount(); ++row) {
            if (grid.cell(row, NuggetGrid::NameColumn) == name) {
                // Choosing the row is what makes the editor load that treasure; the checks that
                // follow read the loaded values from the page's controls.
                ui.chooseRow("NewNuggetListForEdit", row);
                return;
            }
        }
        // FAIL() returns only from this void helper, so the calling test runs on and its next
        // checks report against whatever row was shown before.
        FAIL() << "no row " << name.toStdString();
    }
    // Sets the amount of a technology in the game's tech tree.
    void setTechTreeAmount(const std::string& tech, const std::string& amount)
    {
        // The tech tree file is the one the session's profile names, so a later load of a GiveTech
        // treasure reads the changed amount.
        const auto& file = ui.session().profile().TechTreePath;
        xml::XmlDocument tree = xml::XmlDocument::load(file, xml::Layout::Preserve);
        // The query takes the first Effect under Effects of any element whose name attribute
        // equals the tech; $name is bound from the map, not spliced into the query text.
        const pugi::xml_node effect =
            xml::selectFirst(tree.root(), "//*[@name=$name]/Effects/Effect", {{"name", tech}});
        // ASSERT in a void helper returns from it when no Effect is found, so nothing is written
        // and the test is marked failed.
        ASSERT_TRUE(effect) << tech;
        // Writes the Effect's attribute at index 1, the second one; the tests below read it back
        // as a percentage, e.g. 0.81 gives 19 and 1.15 gives 15.
        xml::setAttributeAt(effect, 1, amount);
        tree.save(file);
    }
    // After a treasure failed to load, the grid stays on its row and the page shows nothing of the
    // treasure before: it names the row, says why, and nothing that starts an edit is open.
    void expectShowsNoTreasureOf(const std::string& rowName)
    {
        auto& grid = ui.control<NuggetGrid>("NewNuggetListForEdit");
        // The grid's selection stays on the row that failed instead of moving back to the treasure
        // shown before.
        EXPECT_EQ(grid.selectedRowData().name, rowName);
        EXPECT_TRUE(ui.control<QLineEdit>("NewNuggetName").text().isEmpty());
        // With no treasure loaded, the description label joins the row's name and the grid's
        // not-editable mark where a type description would stand.
        EXPECT_EQ(ui.labelText("NuggetDescriptionLabel2"),
                  QString::fromStdString(rowName) + " : " + NuggetGrid::notEditableMark());
        EXPECT_EQ(ui.labelText("RangeNote"), ListController::unreadableNuggetNote());
        // Every control that could start an edit must be disabled, so nothing can be changed for a
        // treasure that was never loaded.
        for (const char* control : {"NewNuggetName", "DifficultyAmount", "MapAdd", "GuardianAdd", "AnimGuardianAdd",
                                    "ReCreateText", "PictureEditBtn"})
            EXPECT_FALSE(enabled(control)) << control;
        EXPECT_TRUE(ui.entries("MapNameList").isEmpty());
        EXPECT_TRUE(memo("RollOverTextMemo").isEmpty());
        // The resource amount is one of the type panels; hidden, it shows that no panel of the
        // earlier treasure was left laid out.
        EXPECT_FALSE(visible("ResourceAmount"));
    }
    void openAsianList(const std::vector<ListNugget>& nuggets)
    {
        // All list tests below use the AD edition's "Handarbeit" list: the given nuggets are
        // written to its file first, and the test stops if opening fails.
        ui.chooseList(model::Edition::AD, "Handarbeit");
        ui.writeList(nuggets);
        ASSERT_TRUE(ui.openList());
    }

    // A fresh machine per test holds the page, its session and the message box queue
    // (machine.boxes) whose scripted answers the tests enqueue before a box is expected.
    ListViewMachine ui;
};

// Each element line is indented with four tabs and ends in CRLF, the same layout the erase of the
// empty type element below depends on; adding this map to a body gives each treasure the one map
// "Neu England".
const std::string kNewEngland = "\t\t\t\t<maptype>newEngland</maptype>\r\n";

std::string element(const std::string& name, const std::string& text)
{
    // element("amount", "80") yields "\t\t\t\t<amount>80</amount>\r\n"; the text is inserted as
    // is, without escaping.
    return "\t\t\t\t<" + name + ">" + text + "</" + name + ">\r\n";
}

std::string convertUnit(const std::string& unit)
{
    // A convertunit holds its unit in a child element one tab deeper.
    return "\t\t\t\t<convertunit>\r\n\t\t\t\t\t<unit>" + unit + "</unit>\r\n\t\t\t\t</convertunit>\r\n";
}

std::string animatedGuardian(const std::string& org, const std::string& unit)
{
    // The org attribute is written exactly as given, so a body can carry values other than "true"
    // and "false".
    return "\t\t\t\t<guardianunit org=\"" + org + "\">\r\n\t\t\t\t\t<unit>" + unit +
           "</unit>\r\n\t\t\t\t</guardianunit>\r\n";
}

TEST_F(EditorLoadingTest, EachTypeShowsItsPanelAndItsValuesWhenLoaded)
{
    ui.chooseList(model::Edition::AD, "Alle");
    // Opens the "Alle" list as a new list and fills it with every nugget, then switches to page 1,
    // where the editor's grid is.
    ASSERT_TRUE(ui.openList(ListController::ListOpening::New));
    ui.click("AddAllNuggets");
    ui.showPage(1);

    // The union of every type-specific panel control: each case must show exactly its own subset
    // and hide the rest, so a control left visible by the treasure chosen before fails the check.
    const std::set<QString> panel = {
        "ResourceListLabel", "ResourceList",        "ResourceAmount",
        "ResourceEdit",      "EinheitenLabel",      "ConvertUnitListLabel",
        "ConvertUnitList",   "ConvertEdit",         "SpawnUnitListLabel",
        "SpawnUnitList",     "SpawnAmount",         "SpawnAdd",
        "SpawnRemove",       "TargetTypeListLabel", "TargetTypeList",
        "TargetTypeAmount",  "TargetEdit",          "ProzentLabel",
        "ProzentUmLabel",    "ProzentSymbolLabel",  "TechListLabel",
        "TechList",          "TechAmount",          "TechEdit",
    };
    // One case per treasure type: the grid name, the expected description label, the shown panel
    // controls, the re-create button's caption and type-specific value checks.
    struct Case {
        QString treasure;
        QString description;
        std::set<QString> shown;
        QString reCreateCaption;
        // Run after the treasure is chosen, so it reads that treasure's controls.
        std::function<void()> values;
    };
    // Each case follows one of another type, so a panel left over from the previous load is caught
    // by the panel loop.
    const Case cases[] = {
        {"Schatz 1",
         "Schatz 1 : Ressourcenzugewinn",
         {"ResourceListLabel", "ResourceList", "ResourceAmount", "ResourceEdit", "EinheitenLabel"},
         "neuer Text",
         [&] {
             EXPECT_EQ(ui.entries("ResourceList"), QStringList{"Holzeinheiten"});
             EXPECT_EQ(amount("ResourceAmount"), 80);
             EXPECT_EQ(ui.entries("GuardianList"), QStringList{"B.Gewehrschütze"});
         }},
        {"Schatz 11",
         "Schatz 11 : Technologiezugewinn",
         {"TechListLabel", "TechList", "TechAmount", "TechEdit", "ProzentLabel", "ProzentUmLabel",
          "ProzentSymbolLabel"},
         "Standard",
         [&] { EXPECT_EQ(ui.entries("TechList"), QStringList{"Kavallerie-SP erhöhen"}); }},
        {"Schatz 12",
         "Schatz 12 : Einheitenerzeugung",
         {"SpawnUnitListLabel", "SpawnUnitList", "SpawnAmount", "SpawnAdd", "SpawnRemove", "EinheitenLabel"},
         "neuer Text",
         [&] { EXPECT_EQ(amount("SpawnAmount"), 5); }},
        {"Schatz 14",
         "Schatz 14 : Einheitenaufwertung",
         {"TargetTypeListLabel", "TargetTypeList", "TargetTypeAmount", "TargetEdit", "ProzentLabel",
          "ProzentUmLabel", "ProzentSymbolLabel"},
         "neuer Text",
         [&] {
             EXPECT_EQ(ui.entries("TargetTypeList"), QStringList{"Kundschafter"});
             EXPECT_EQ(amount("TargetTypeAmount"), 100);
         }},
        {"Schatz 15",
         "Schatz 15 : Geschwindigkeitszugewinn",
         {"TargetTypeListLabel", "TargetTypeList", "TargetTypeAmount", "ProzentLabel", "ProzentUmLabel",
          "ProzentSymbolLabel"},
         "neuer Text",
         [&] {
             EXPECT_EQ(ui.entries("TargetTypeList"), QStringList{"Kundschafter"});
             EXPECT_EQ(amount("TargetTypeAmount"), 25);
         }},
        {"Schatz 4",
         "Schatz 4 : Einheitenbefreiung",
         {"ConvertUnitListLabel", "ConvertUnitList", "ConvertEdit"},
         "neuer Text",
         [&] {
             EXPECT_EQ(ui.entries("ConvertUnitList"), QStringList{"Siedler"});
             // A ConvertUnit treasure keeps the picture button disabled while its rollover text
             // names the unit.
             EXPECT_FALSE(enabled("PictureEditBtn"));
             EXPECT_TRUE(memo("RollOverTextMemo").contains("Siedler"));
         }},
    };
    for (const Case& test : cases) {
        SCOPED_TRACE(test.treasure.toStdString());
        choose(test.treasure);
        for (const QString& name : panel)
            EXPECT_EQ(visible(name.toLatin1().constData()), test.shown.count(name) > 0) << name.toStdString();
        // The button text is passed through testsupport::shownCaption before it is compared with
        // the expected caption.
        EXPECT_EQ(testsupport::shownCaption(ui.control<QAbstractButton>("ReCreateText").text()),
                  test.reCreateCaption);
        EXPECT_EQ(ui.labelText("NuggetDescriptionLabel2"), test.description);
        EXPECT_FALSE(memo("RollOverTextMemo").isEmpty());
        EXPECT_FALSE(memo("ApplyTextMemo").isEmpty());
        // Every treasure of "Alle" carries the one map shown as "Neu England".
        EXPECT_EQ(ui.entries("MapNameList"), QStringList{"Neu England"});
        test.values();
    }
    // Six loads in a row must leave the edited flag clear: filling controls from the file does not
    // count as an edit.
    EXPECT_FALSE(ui.main().editorPage().editedFlag()) << "loading is no edit";
    // No message box came up during any of the loads.
    EXPECT_TRUE(ui.machine.boxes.shown().empty());
}

TEST_F(EditorLoadingTest, StoredValuesAreShownAsThePlayerReadsThem)
{
    ui.chooseList(model::Edition::AD, "Handarbeit");
    // The amounts are written before the list is opened; treasures 11 to 13 read them, 0.81 giving
    // 19, 0.90 giving 10 and 1.15 giving 15.
    setTechTreeAmount("NuggetCoinCostDown", "0.81");
    setTechTreeAmount("NuggetFoodCostDown", "0.90");
    setTechTreeAmount("NuggetCavHitPointsUp", "1.15");
    struct Case {
        ListNugget nugget;
        std::function<void()> check;
    };
    // In each nugget the first field is the id the session reports and the second the row name;
    // the fourth is the picture name shown in CurrentPictureName2.
    const Case cases[] = {
        {{"1", "Schwer", "AdjustResource", "NuggetBeaver",
          element("resource", "gold") + element("amount", "1250.5") + kNewEngland +
              element("difficulty", "7")},
         [&] {
             // The file's difficulty 7 lies outside the spin edit's range, so the spin edit shows
             // 4; the same value adds a second range note in the out-of-range test below.
             EXPECT_EQ(amount("DifficultyAmount"), 4);
             EXPECT_EQ(ui.entries("ResourceList"), QStringList{"Goldmünzen"});
             // The text uses the German decimal comma and two decimals: the stored 1250.5 is shown
             // as "1250,50".
             EXPECT_EQ(ui.control<SpinEdit>("ResourceAmount").text(), "1250,50");
         }},
        {{"2", "Flink", "AdjustSpeed", "NuggetCoveredWagon",
          element("targettype", "AbstractCavalry") + element("amount", "1.25") + kNewEngland},
         [&] {
             EXPECT_EQ(ui.entries("TargetTypeList"), QStringList{"Kundschafter"});
             // A speed factor of 1.25 is shown as a gain of 25 percent, and the rollover text uses
             // the same number.
             EXPECT_EQ(amount("TargetTypeAmount"), 25);
             EXPECT_TRUE(memo("RollOverTextMemo").contains("25 Prozent"));
         }},
        {{"3", "Doppelt", "AdjustHP", "NuggetBearCampsite",
          element("targettype", "AbstractHeavyCavalry") + element("amount", "2") + kNewEngland},
         [&] {
             EXPECT_EQ(ui.entries("TargetTypeList"), QStringList{"schwere Kavallerie"});
             // A factor of 2 shows as 100 percent, the same rule as 1.25 giving 25.
             EXPECT_EQ(amount("TargetTypeAmount"), 100);
         }},
        {{"4", "Wenig", "AdjustHP", "NuggetBearCampsite",
          element("targettype", "Hero") + element("amount", "1.03") + kNewEngland},
         [&] { EXPECT_EQ(amount("TargetTypeAmount"), 5); }},
        {{"5", "Leer", "SpawnUnit", "ypNuggetAbandonedShrine",
          element("unittype", "Skirmisher") + element("unittype", "NoSuchUnit") + element("amount", "") +
              kNewEngland},
         [&] {
             // An empty amount on a SpawnUnit loads as 1 without a message box, as the box check
             // at the end of the test confirms.
             EXPECT_EQ(amount("SpawnAmount"), 1);
             EXPECT_EQ(ui.entries("SpawnUnitList"), QStringList({"Plänkler", "NoSuchUnit (unbekannt)"}))
                 << "an unknown unit is shown as it stands, marked";
         }},
        {{"6", "Fels", "ConvertUnit", "NuggetWolfRock", convertUnit("Settler") + kNewEngland},
         [&] {
             // Cases 6 and 7 both convert a Settler and differ in picture, so ConvertEdit being
             // off here and on for the next case follows the picture; the picture button is off in
             // both.
             EXPECT_FALSE(enabled("PictureEditBtn"));
             EXPECT_FALSE(enabled("ConvertEdit"));
         }},
        {{"7", "Geisel", "ConvertUnit", "NuggetKidnap", convertUnit("Settler") + kNewEngland},
         [&] {
             EXPECT_FALSE(enabled("PictureEditBtn"));
             EXPECT_TRUE(enabled("ConvertEdit"));
         }},
        {{"8", "Wrack", "AdjustResource", "YPNuggetTreasureShipWreck",
          element("resource", "Food") + element("amount", "100") + kNewEngland},
         [&] {
             // For this picture the treasure's own picture box is hidden while the background box
             // holds the scene, the info label marks it unfit for the skirmish option, and the
             // picture button stays enabled.
             EXPECT_FALSE(visible("NuggetPictureForEdit"));
             EXPECT_TRUE(ui.control<pages::PictureBox>("BackImageForEdit").hasPicture())
                 << "the water scene, found without regard to case, fills the square";
             EXPECT_EQ(ui.labelText("NuggetTypeInfo1"), "Nicht für die Gefechtsoption geeignet");
             EXPECT_EQ(ui.labelText("CurrentPictureName2"), "YPNuggetTreasureShipWreck");
             EXPECT_TRUE(enabled("PictureEditBtn"));
         }},
        {{"9", "Rudel", "AdjustResource", "NuggetWolfWagon",
          element("resource", "Food") + element("amount", "60") + kNewEngland +
              animatedGuardian("true", "Coyote") + animatedGuardian("true", "Wolf") +
              animatedGuardian("false", "Coyote") + animatedGuardian("false", "Wolf") +
              animatedGuardian("false", "BlackBear") + animatedGuardian("false", "Coyote") +
              animatedGuardian("maybe", "Wolf") + element("guardian", "OutlawRider") +
              element("guardian", "NoSuchUnit")},
         [&] {
             // Of seven animated guardians, those with org "true" and "maybe" (three) go to the
             // fixed list marked "(fix)"; the four with "false" go to the editable list in file
             // order, duplicates kept.
             EXPECT_EQ(ui.entries("OrgAnimatedGuardianList"), QStringList({"Kojote (fix)", "Wolf (fix)", "Wolf (fix)"}))
                 << "any org but \"false\" is the model's: saving never touches it";
             EXPECT_EQ(ui.entries("AnimatedGuardianList"),
                       QStringList({"Kojote", "Wolf", "Schwarzbär", "Kojote"}));
             // A guardian name the unit table lacks is shown as it stands, marked "(unbekannt)".
             EXPECT_EQ(ui.entries("GuardianList"), QStringList({"B.Reiter", "NoSuchUnit (unbekannt)"}));
             EXPECT_TRUE(visible("NuggetPictureForEdit"));
             EXPECT_TRUE(ui.labelText("NuggetTypeInfo1").isEmpty());
         }},
        {{"10", "Zwei", "ConvertUnit", "NuggetKidnapBrit",
          convertUnit("Surgeon") + convertUnit("Settler") + kNewEngland},
         [&] {
             // The file holds two convertunits: the list shows only the first, the session still
             // counts both, and the rollover text uses the plural form of the shown unit.
             EXPECT_EQ(ui.entries("ConvertUnitList"), QStringList{"Wundarzt"});
             EXPECT_EQ(ui.session().convertUnitCount(), 2);
             EXPECT_TRUE(memo("RollOverTextMemo").contains("Wundärzte"))
                 << memo("RollOverTextMemo").toStdString();
         }},
        {{"11", "Muenzen", "GiveTech", "NuggetPirate", element("tech", "NuggetCoinCostDown") + kNewEngland},
         [&] {
             EXPECT_EQ(ui.entries("TechList"), QStringList{"Münzkosten senken"});
             EXPECT_TRUE(visible("TechAmount"));
             // The stored factor 0.81 becomes a reduction of 19 percent, 1 minus 0.81 as a whole
             // number.
             EXPECT_EQ(amount("TechAmount"), 19) << "1 - 0.81 read as a whole percentage";
         }},
        {{"12", "Nahrung", "GiveTech", "NuggetPirate", element("tech", "NuggetFoodCostDown") + kNewEngland},
         [&] { EXPECT_EQ(amount("TechAmount"), 10); }},
        {{"13", "Reiter", "GiveTech", "NuggetPirate", element("tech", "NuggetCavHitPointsUp") + kNewEngland},
         [&] {
             // 1.15 is an increase, so 15 is shown and the rollover text ends on "erhöht".
             EXPECT_EQ(amount("TechAmount"), 15);
             EXPECT_TRUE(memo("RollOverTextMemo").endsWith("15 Prozent erhöht."));
         }},
        {{"14", "Karte", "GiveTech", "NuggetPirate", element("tech", "ypTreasureMap") + kNewEngland},
         [&] {
             EXPECT_EQ(ui.entries("TechList"), QStringList{"Schatzkarte"});
             // This tech carries no percentage, so the amount and its three labels are hidden
             // while the edit button stays visible.
             for (const char* hidden : {"TechAmount", "ProzentLabel", "ProzentUmLabel", "ProzentSymbolLabel"})
                 EXPECT_FALSE(visible(hidden)) << hidden;
             EXPECT_TRUE(visible("TechEdit"));
         }},
        {{"15", "Karten", "AdjustResource", "NuggetBeaver",
          element("resource", "Wood") + element("amount", "80") + element("maptype", "myHandMadeMap") +
              element("maptype", "JAPAN") + kNewEngland},
         [&] {
             // Maps keep the file's order; the upper-case "JAPAN" still finds its display name
             // "Japan", and an unknown name is marked "(unbekannt)".
             EXPECT_EQ(ui.entries("MapNameList"), QStringList({"myHandMadeMap (unbekannt)", "Japan", "Neu England"}))
                 << "a map the name table lacks is shown as it stands, marked";
             // The editor's values keep the marked display text, not the bare name from the file.
             EXPECT_EQ(ui.main().editorPage().values().mapTypes.front(), "myHandMadeMap (unbekannt)");
         }},
        {{"16", "Ohne Bild", "AdjustResource", "NuggetNoSuchPicture",
          element("resource", "Wood") + element("amount", "80") + kNewEngland},
         [&] {
             // A picture that is not found leaves the treasure's picture box empty, but the
             // background still shows and the label names the picture as the file gives it.
             EXPECT_FALSE(ui.control<pages::PictureBox>("NuggetPictureForEdit").hasPicture());
             EXPECT_TRUE(ui.control<pages::PictureBox>("BackImageForEdit").hasPicture());
             EXPECT_EQ(ui.labelText("CurrentPictureName2"), "NuggetNoSuchPicture");
         }},
        {{"17", "Stumm", "AdjustResource", "NuggetBeaver",
          element("resource", "Wood") + element("amount", "80") + kNewEngland, "X"},
         [&] { EXPECT_EQ(memo("RollOverTextMemo"), "Niemand weiß etwas über diesen Schatz....."); }},
    };
    std::vector<ListNugget> nuggets;
    // All cases go into one list in order, so row i holds the treasure with id i + 1.
    for (const Case& test : cases)
        nuggets.push_back(test.nugget);
    openAsianList(nuggets);
    // Opening a list lands on page 1, the editor.
    EXPECT_EQ(ui.main().pageControl()->currentIndex(), 1);

    // Backwards, so that each treasure is chosen anew (the first one is loaded on opening).
    for (auto test = std::rbegin(cases); test != std::rend(cases); ++test) {
        SCOPED_TRACE(test->nugget.name);
        choose(QString::fromStdString(test->nugget.name));
        // The session reports the treasure by its id string, not its name.
        EXPECT_EQ(ui.session().currentNugget(), test->nugget.id);
        EXPECT_EQ(ui.control<QLineEdit>("NewNuggetName").text(), QString::fromStdString(test->nugget.name));
        test->check();
    }
    EXPECT_TRUE(ui.machine.boxes.shown().empty());
}

// A technology treasure without a technology shows the percentage as its type lays the panel out,
// whichever treasure was shown before it.
TEST_F(EditorLoadingTest, PercentageVisibilityComesFromTheTreasureLoaded)
{
    // The four treasures: a tech without a percentage, one with no tech element, a tech with a
    // percentage, and a non-tech resource treasure.
    openAsianList({
        {"1", "Karte", "GiveTech", "NuggetPirate", element("tech", "ypTreasureMap") + kNewEngland},
        {"2", "Ohne Technik", "GiveTech", "NuggetPirate", kNewEngland},
        {"3", "Reiter", "GiveTech", "NuggetPirate", element("tech", "NuggetCavHitPointsUp") + kNewEngland},
        {"4", "Holz", "AdjustResource", "NuggetBeaver", element("resource", "Wood") + element("amount", "80") + kNewEngland},
    });
    // Collects the visibility of the amount and its three labels in a set; one element means they
    // agree, and that value is returned. If they disagree, the check fails and false, the set's
    // first element, is returned.
    const auto percentageShown = [&] {
        std::set<bool> shown;
        for (const char* name : {"TechAmount", "ProzentLabel", "ProzentUmLabel", "ProzentSymbolLabel"})
            shown.insert(visible(name));
        EXPECT_EQ(shown.size(), 1u) << "the amount and its three labels go together";
        return *shown.begin();
    };
    // "Ohne Technik" is chosen after each other kind (hidden percentage from "Karte", shown from
    // "Reiter", no tech panel from "Holz") and must show the percentage every time.
    const std::pair<const char*, bool> sequence[] = {
        {"Karte", false}, {"Ohne Technik", true}, {"Karte", false}, {"Reiter", true}, {"Ohne Technik", true},
        {"Holz", false},  {"Ohne Technik", true}, {"Karte", false}, {"Ohne Technik", true},
    };
    for (const auto& [name, shown] : sequence) {
        SCOPED_TRACE(name);
        choose(QString::fromUtf8(name));
        // A non-empty current nugget shows each of these loads succeeded.
        EXPECT_EQ(ui.session().currentNugget().empty(), false);
        EXPECT_EQ(percentageShown(), shown);
        // The editor's stored flag must follow the same visibility as the controls.
        EXPECT_EQ(ui.main().editorPage().values().techHasPercentage, shown) << "only a technology has one";
    }
    EXPECT_TRUE(ui.machine.boxes.shown().empty());
}

TEST_F(EditorLoadingTest, ATreasureThatCannotBeReadIsNamedAndThePageStaysUsable)
{
    const std::string body = kNewEngland;
    struct Case {
        ListNugget nugget;
        const char* named;
    };
    // Each case fails differently (missing amount, missing convertunit, a word as amount, a
    // fractional difficulty), and `named` is what the error text must quote in »«.
    const Case cases[] = {
        {{"2", "OhneMenge", "AdjustSpeed", "NuggetCoveredWagon", element("targettype", "Hero") + body},
         "»amount«"},
        {{"3", "OhneEinheit", "ConvertUnit", "NuggetKidnap", body}, "»convertunit«"},
        {{"4", "Wortzahl", "AdjustResource", "NuggetBeaver",
          element("resource", "Wood") + element("amount", "achtzig") + body},
         "»achtzig«"},
        {{"5", "Stufe", "AdjustResource", "NuggetBeaver",
          element("resource", "Wood") + element("amount", "80") + element("difficulty", "2.5") + body},
         "»difficulty«"},
    };
    // "Gut" comes first so it is loaded on opening and serves as the readable treasure to return
    // to after each failure.
    std::vector<ListNugget> nuggets{{"1", "Gut", "AdjustResource", "NuggetBeaver",
                                     element("resource", "Wood") + element("amount", "90") + body}};
    for (const Case& test : cases)
        nuggets.push_back(test.nugget);
    openAsianList(nuggets);
    // The back-and-forth below relies on the first treasure being loaded.
    ASSERT_EQ(ui.session().currentNugget(), "1");

    for (std::size_t index = 0; index < std::size(cases); ++index) {
        const Case& test = cases[index];
        SCOPED_TRACE(test.nugget.name);
        // The answer is queued before the choice brings up the error box; each case adds one shown
        // box, hence index + 1.
        ui.machine.boxes.enqueue(platform::Button::Ok);
        choose(QString::fromStdString(test.nugget.name));
        ASSERT_EQ(ui.machine.boxes.shown().size(), index + 1);
        const platform::MessageBoxRequest& box = ui.machine.boxes.shown().back();
        EXPECT_EQ(box.caption, "Fehler");
        EXPECT_TRUE(box.text.contains(QString::fromStdString("»" + test.nugget.name + "«")))
            << box.text.toStdString();
        EXPECT_TRUE(box.text.contains(QString::fromUtf8(test.named))) << box.text.toStdString();
        // A failed load clears the current nugget instead of keeping "1" from before.
        EXPECT_TRUE(ui.session().currentNugget().empty());
        expectShowsNoTreasureOf(test.nugget.name);

        // Going back to "Gut" after each failure shows the failed load left nothing behind: amount
        // 90, an enabled name field and no range note.
        choose("Gut");
        EXPECT_EQ(ui.session().currentNugget(), "1");
        EXPECT_EQ(amount("ResourceAmount"), 90);
        EXPECT_TRUE(enabled("NewNuggetName"));
        EXPECT_TRUE(ui.labelText("RangeNote").isEmpty());
    }
    EXPECT_TRUE(ui.machine.boxes.unexpected().empty());
}

TEST_F(EditorLoadingTest, ARowWhoseTreasureLeftTheFileShowsTheReadingMessage)
{
    const std::string body = element("resource", "Wood") + element("amount", "80") + kNewEngland;
    // Both rows carry the same body, so only the file's later content separates them.
    openAsianList({{"1", "Bleibt", "AdjustResource", "NuggetBeaver", body},
                   {"2", "Geht", "AdjustResource", "NuggetBeaver", body}});
    // The file changes behind the grid's back.
    ui.writeList({{"1", "Bleibt", "AdjustResource", "NuggetBeaver", body}});

    // One OK answer is queued for the single reading error expected.
    ui.machine.boxes.enqueue(platform::Button::Ok);
    choose("Geht");

    ASSERT_EQ(ui.machine.boxes.shown().size(), 1u);
    const platform::MessageBoxRequest& box = ui.machine.boxes.shown().front();
    // The message text is matched in full, including its trailing pair of CRLFs.
    EXPECT_EQ(box.text, "Die ausgewählte Listeneintrag konnte nicht gelesen werden.\r\n\r\n");
    EXPECT_EQ(box.caption, "´Fehler");
    // The box carries the error icon and offers only an OK button.
    EXPECT_EQ(box.icon, platform::Icon::Error);
    EXPECT_EQ(box.buttons, platform::Buttons::Ok);
    EXPECT_TRUE(ui.session().currentNugget().empty());
    expectShowsNoTreasureOf("Geht");
}

TEST_F(EditorLoadingTest, ACatalogueThatCannotBeReadIsNamedAndTreasuresWithoutUnitsStillLoad)
{
    const std::string body = element("resource", "Wood") + element("amount", "80") + kNewEngland;
    openAsianList(
        {{"1", "Ohne Wächter", "AdjustResource", "NuggetBeaver", body},
         {"2", "Mit Wächter", "AdjustResource", "NuggetBeaver", body + element("guardian", "OutlawRider")}});
    // The unit catalogue is the file the session's profile names.
    const std::filesystem::path units = ui.session().profile().UnitsPath;
    // Replaces the catalogue with unclosed elements so it cannot be parsed.
    platform::writeFileAtomic(units, "<ProtoID><Unitsliste>");

    ui.machine.boxes.enqueue(platform::Button::Ok);
    // Only the treasure with a guardian needs the unit catalogue, so only it fails, with a box
    // that names the file.
    choose("Mit Wächter");
    ASSERT_EQ(ui.machine.boxes.shown().size(), 1u);
    const platform::MessageBoxRequest& box = ui.machine.boxes.shown().front();
    EXPECT_EQ(box.caption, "Fehler");
    // The check accepts the file name alone, without its directory.
    EXPECT_TRUE(box.text.contains(QString::fromStdString(units.filename().string())))
        << box.text.toStdString();
    EXPECT_TRUE(ui.session().currentNugget().empty());

    // The treasure without units loads, and the box count stays at one: no second message.
    choose("Ohne Wächter");
    EXPECT_EQ(ui.session().currentNugget(), "1");
    EXPECT_EQ(ui.machine.boxes.shown().size(), 1u);
    EXPECT_TRUE(ui.machine.boxes.unexpected().empty());
}

// A treasure without a type, or of a type the program does not know (a mod's), is kept, not
// refused: both grids mark it, and choosing it shows it locked with a note, without a message;
// the grid stays on it. The next treasure is editable again, with nothing of the note.
TEST_F(EditorLoadingTest, ATreasureWithoutAKnownTypeIsShownMarkedAndLocked)
{
    // A guardianunit without an org attribute lands in the fixed list, as the expected "B.Mönch
    // (fix)" shows.
    const std::string monk = "\t\t\t\t<guardianunit>\r\n\t\t\t\t\t<unit>ypBlindMonk</unit>\r\n\t\t\t\t</guardianunit>\r\n";
    ui.chooseList(model::Edition::AD, "Handarbeit");
    // Row 2 is written with an empty type, whose element is removed below; row 3 has a type the
    // program does not know.
    ui.writeList({{"1", "Gut", "AdjustResource", "NuggetBeaver",
                   element("resource", "Wood") + element("amount", "90") + kNewEngland},
                  {"2", "Posten", "", "ypNuggetTradingPost", kNewEngland + monk + element("difficulty", "99")},
                  {"3", "Handel", "AdjustTrade", "ypNuggetTradingPost", kNewEngland + monk}});
    {
        // The first of them has no type element at all, as in the real list of a mod.
        std::string text = platform::readFile(ui.listFile());
        // The text must match the writer's indentation and CRLF exactly; if find returned npos,
        // erase would throw std::out_of_range. Only the first match is removed, and only row 2 has
        // an empty type.
        const std::string emptyType = "\t\t\t\t<type></type>\r\n";
        text.erase(text.find(emptyType), emptyType.size());
        platform::writeFileAtomic(ui.listFile(), text);
    }
    ASSERT_TRUE(ui.openList());
    ASSERT_EQ(ui.session().currentNugget(), "1");

    // The editor's grid and the list page's grid must mark the same rows.
    for (const char* gridName : {"NewNuggetListForEdit", "NewNuggetList"}) {
        auto& grid = ui.control<NuggetGrid>(QString::fromLatin1(gridName));
        // Rows count from 0: row 1 is "Posten", row 2 "Handel"; the name cell's tooltip must give
        // the reason.
        const std::pair<int, const char*> rows[] = {{1, "keinen Typ"}, {2, "»AdjustTrade«"}};
        for (const auto& [row, why] : rows) {
            EXPECT_EQ(grid.cell(row, NuggetGrid::TypeColumn), NuggetGrid::notEditableMark()) << gridName;
            const QModelIndex name = grid.model()->index(row, NuggetGrid::NameColumn);
            EXPECT_TRUE(name.data(Qt::ToolTipRole).toString().contains(QString::fromUtf8(why)));
            // Marked rows are set in italics and are not editable.
            EXPECT_TRUE(name.data(Qt::FontRole).value<QFont>().italic());
            EXPECT_FALSE(grid.row(row).editable());
        }
        // The type cell shows the mark, but the row's data keeps the type text as written.
        EXPECT_EQ(grid.row(2).typeText, "AdjustTrade") << "the row keeps the type as the list has it";
        // The readable row 0 shows its real type and no italics.
        EXPECT_EQ(grid.cell(0, NuggetGrid::TypeColumn), "AdjustResource");
        EXPECT_FALSE(
            grid.model()->index(0, NuggetGrid::NameColumn).data(Qt::FontRole).value<QFont>().italic());
    }

    // Only "Posten" has a difficulty, 99, which must be named in the notes; for "Handel" the note
    // must not mention a difficulty at all.
    const struct {
        const char* name;
        const char* note;
        const char* difficultyNote;
    } cases[] = {{"Posten", "Dieser Schatz hat keinen Typ.", "Schwierigkeitsstufe 99"},
                 {"Handel", "Den Typ »AdjustTrade« dieses Schatzes kennt das Programm nicht.", nullptr}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        choose(QString::fromUtf8(c.name));
        auto& grid = ui.control<NuggetGrid>("NewNuggetListForEdit");
        EXPECT_EQ(grid.selectedRowData().name, c.name);
        EXPECT_EQ(ui.session().currentNugget(), grid.selectedRowData().key);
        EXPECT_EQ(ui.control<QLineEdit>("NewNuggetName").text(), QString::fromUtf8(c.name));
        EXPECT_EQ(ui.labelText("NuggetDescriptionLabel2"),
                  QString::fromUtf8(c.name) + " : " + NuggetGrid::notEditableMark());
        const QString notes = ui.labelText("RangeNote");
        EXPECT_TRUE(notes.startsWith(QString::fromUtf8(c.note))) << notes.toStdString();
        // With a null difficultyNote the check becomes "contains no 'Schwierigkeitsstufe'", e.g.
        // for "Handel" the contains call must give false.
        EXPECT_EQ(notes.contains(QString::fromUtf8(c.difficultyNote ? c.difficultyNote : "Schwierigkeitsstufe")),
                  c.difficultyNote != nullptr);
        EXPECT_EQ(ui.entries("OrgAnimatedGuardianList"), QStringList{QString::fromUtf8("B.Mönch (fix)")});
        EXPECT_EQ(ui.entries("MapNameList"), QStringList{"Neu England"});
        // Even the remove and map buttons stay disabled, so the locked treasure cannot be changed
        // in any way.
        for (const char* control : {"NewNuggetName", "DifficultyAmount", "MapAdd", "AllVersionMaps", "MapRemove",
                                    "GuardianAdd", "GuardianRemove", "AnimGuardianAdd", "AnimGuardianRemove",
                                    "NoNuggetText", "ReCreateText", "PictureEditBtn"})
            EXPECT_FALSE(enabled(control)) << control;
        // The resource panel of "Gut", loaded on opening, must be hidden for a treasure without a
        // known type.
        for (const char* panel : {"ResourceList", "ResourceAmount", "ResourceEdit", "EinheitenLabel"})
            EXPECT_FALSE(visible(panel)) << panel;
        EXPECT_TRUE(memo("RollOverTextMemo").isEmpty());
        EXPECT_TRUE(memo("ApplyTextMemo").isEmpty());
        // Showing a locked treasure is no edit.
        EXPECT_FALSE(ui.main().editorPage().editedFlag());
    }

    // Returning to "Gut" clears the note and enables and fills the page again.
    choose("Gut");
    EXPECT_EQ(ui.session().currentNugget(), "1");
    EXPECT_TRUE(ui.labelText("RangeNote").isEmpty());
    for (const char* control : {"NewNuggetName", "DifficultyAmount", "MapAdd", "ReCreateText", "PictureEditBtn"})
        EXPECT_TRUE(enabled(control)) << control;
    EXPECT_TRUE(visible("ResourceAmount"));
    EXPECT_EQ(amount("ResourceAmount"), 90);
    EXPECT_FALSE(memo("RollOverTextMemo").isEmpty());
    // Locked treasures are shown without any message box.
    EXPECT_TRUE(ui.machine.boxes.shown().empty());
}

// A number of the file outside its spin edit's range: the spin edit shows the range's end, the
// note beside it says so whole (wrapped, not cut, not under the picture, the texts below it), and
// the texts name the file's number.
TEST_F(EditorLoadingTest, ANumberOutsideItsRangeIsNotedWholeAndNamedInTheTexts)
{
    openAsianList({{"1", "Viel", "AdjustResource", "NuggetBeaver",
                    element("resource", "Food") + element("amount", "99999") + kNewEngland +
                        element("difficulty", "7")},
                   {"2", "Halb", "AdjustHP", "NuggetBeaver",
                    element("targettype", "Hero") + element("amount", "0.5") + kNewEngland}});
    // 99999 lies outside the range, so the spin edit shows its end, 50000, while the rollover text
    // keeps the file's 99999.
    EXPECT_EQ(amount("ResourceAmount"), 50000);
    EXPECT_TRUE(memo("RollOverTextMemo").contains("99999 Nahrungseinheiten")) << memo("RollOverTextMemo").toStdString();

    const auto& note = ui.control<QLabel>("RangeNote");
    const QString notes = note.text();
    // Two notes, one for the amount 99999 and one for the difficulty 7, each end in this phrase.
    EXPECT_EQ(notes.count(QString::fromUtf8("bis der Wert geändert wird.")), 2) << notes.toStdString();
    EXPECT_TRUE(notes.contains("Menge 99999 liegt"));
    EXPECT_TRUE(note.wordWrap());
    // The label must be at least as tall as its wrapped text needs at its current width, so no
    // line is cut.
    EXPECT_GE(note.height(), note.heightForWidth(note.width())) << "every line of the notes shows";
    // The note must end to the left of the background image.
    EXPECT_LE(note.geometry().right(), ui.control("BackImageForEdit").geometry().left());
    // Each control below the note must start under its bottom edge.
    for (const char* below : {"Label1", "ReCreateText", "NoNuggetText", "RollOverTextMemo"})
        EXPECT_GT(ui.control(QString::fromLatin1(below)).geometry().top(), note.geometry().bottom()) << below;
    // The rollover memo keeps at least 40 pixels of height after the note pushes it down.
    EXPECT_GE(ui.control("RollOverTextMemo").height(), 40);
    EXPECT_LT(ui.control("ApplyTextMemo").geometry().bottom(), ui.control("NotSaveChanges").geometry().top());

    choose("Halb");
    // A factor of 0.5 means 50 percent less; the spin edit shows 5, the range's end (1.03 also
    // showed 5 above), while the text keeps 50.
    EXPECT_EQ(amount("TargetTypeAmount"), 5);
    EXPECT_TRUE(memo("RollOverTextMemo").endsWith("werden um 50 Prozent verringert!"))
        << memo("RollOverTextMemo").toStdString();
    // No newline in the note: only this treasure's single note, none left from the previous one.
    EXPECT_EQ(ui.labelText("RangeNote").count('\n'), 0) << "one note";
    EXPECT_TRUE(ui.machine.boxes.shown().empty());
}

// "Abbrechen" shows the treasure on the page again as the file has it; when that treasure left the
// file meanwhile, the page keeps no unsaved value but shows the row as a treasure it cannot load.
TEST_F(EditorLoadingTest, AbbrechenRestoresTheTreasureShown)
{
    // Builds a readable resource body with the given amount.
    const auto body = [](const char* amount) {
        return element("resource", "Wood") + element("amount", amount) + kNewEngland;
    };
    openAsianList({{"1", "Erster", "AdjustResource", "NuggetBeaver", body("90")},
                   {"2", "Zweiter", "AdjustResource", "NuggetBeaver", body("80")},
                   {"3", "Posten", "AdjustTrade", "ypNuggetTradingPost", kNewEngland}});
    // Passing through the locked "Posten" first shows that the restore uses the treasure shown
    // now, "Zweiter".
    choose("Posten");
    choose("Zweiter");
    auto& spin = ui.control<SpinEdit>("ResourceAmount");
    // Clicks near the spin edit's top-right corner, which raises the value one step: 80 becomes
    // 90.
    const auto raise = [&spin] { QTest::mouseClick(&spin, Qt::LeftButton, {}, QPoint(spin.width() - 6, 5)); };

    raise();
    ASSERT_TRUE(ui.main().editorPage().editedFlag());
    ASSERT_EQ(amount("ResourceAmount"), 90);
    // "NotSaveChanges" reloads from the file: the value goes back to 80, the edited flag clears,
    // and the selection stays on "Zweiter" without a box.
    ui.click("NotSaveChanges");
    EXPECT_FALSE(ui.main().editorPage().editedFlag());
    EXPECT_EQ(amount("ResourceAmount"), 80);
    EXPECT_EQ(ui.session().currentNugget(), "2");
    EXPECT_EQ(ui.control<NuggetGrid>("NewNuggetListForEdit").selectedRowData().name, "Zweiter");
    EXPECT_TRUE(ui.machine.boxes.shown().empty());

    raise();
    ASSERT_TRUE(ui.main().editorPage().editedFlag());
    // The file loses "Zweiter" while the raised value is still unsaved.
    ui.writeList({{"1", "Erster", "AdjustResource", "NuggetBeaver", body("90")}});
    ui.machine.boxes.enqueue(platform::Button::Ok);
    // The reload now fails: one box, the edited flag cleared, no current nugget, and the row shown
    // as one that cannot be loaded.
    ui.click("NotSaveChanges");
    EXPECT_EQ(ui.machine.boxes.shown().size(), 1u) << "the treasure is gone from the file";
    EXPECT_FALSE(ui.main().editorPage().editedFlag());
    EXPECT_TRUE(ui.session().currentNugget().empty());
    expectShowsNoTreasureOf("Zweiter");
}

} // namespace

