// SPDX-License-Identifier: GPL-3.0-or-later
// The resource, target-group and technology dialogs.

#include "dialogs/SelectionDialog.h"
#include "model/TechCatalogue.h"
#include "pages/PictureBox.h"
#include "platform/Files.h"
#include "tests/dialogs/SelectionDesk.h"

#include <QLabel>

#include <gtest/gtest.h>

using namespace dialogstest;

namespace {

// Helpers read the preview of the resource, target group and technology dialogs through the same
// "UnitImage" and "UnitText" controls that the unit dialogs use.
class ValueDialogsTest : public ::testing::Test {
protected:
    const QImage& portrait(Kind kind)
    {
        return SelectionDesk::control<pages::PictureBox>(desk.dialog(kind), "UnitImage").picture();
    }
    QString explanation(Kind kind)
    {
        return SelectionDesk::control<QLabel>(desk.dialog(kind), "UnitText").text();
    }
    // Loads a file from the machine's portrait folder, resolved without regard to case. If nothing
    // loads, the QImage is null.
    QImage portraitFile(const std::string& name)
    {
        return QImage(
            QString::fromStdString(platform::resolveCaseBlind(machine.portraitFolder(), name).string()));
    }
    // isVisibleTo(page) judges visibility relative to the editor page, so the check holds whether
    // or not the page itself is on screen.
    bool editorShows(const char* name)
    {
        return SelectionDesk::control(*desk.page, name).isVisibleTo(desk.page);
    }

    SelectionMachine machine;
    SelectionDesk desk{machine};
};

TEST_F(ValueDialogsTest, EachOpensWithTheEditorsEntrySelectedOrNoneForAnUnknownOne)
{
    // An empty previewFile marks a current value that the dialog's list doesn't hold.
    struct Case {
        Kind kind;
        const char* type;
        const char* list;
        std::string current;
        QString previewFile; // empty: nothing shown
    };
    const Case cases[] = {
        {Kind::Resource, "AdjustResource", "ResourceList", "Nahrungseinheiten", "generate_food_portrait.jpg"},
        {Kind::Resource, "AdjustResource", "ResourceList", "Erfahrungspunkte", "generate_fame_portrait.jpg"},
        {Kind::TargetGroup, "AdjustHP", "TargetList", "schwere Kavallerie", "stables_portrait.jpg"},
        {Kind::Technology, "GiveTech", "TechsUnitList", "Donnerbüchse", "blunderbuss_64x64.jpg"},
        {Kind::Resource, "AdjustResource", "ResourceList", "Gold", {}},
        {Kind::TargetGroup, "AdjustHP", "TargetList", "", {}},
        {Kind::Technology, "GiveTech", "TechsUnitList", "Siedler-LP", {}},
    };
    for (const Case& test : cases) {
        SCOPED_TRACE(test.list + (" " + test.current));
        // The same current value goes into all three editor lists, so one loaded treasure serves
        // whichever kind the case opens.
        editing::EditorValues values = SelectionDesk::treasure(test.type);
        values.resources = {test.current};
        values.targetGroups = {test.current};
        values.techs = {test.current};
        desk.load(values);
        desk.open(test.kind);
        QListWidget& list = desk.list(test.kind, test.list);
        // An unknown value leaves nothing selected and no portrait shown.
        if (test.previewFile.isEmpty()) {
            EXPECT_TRUE(SelectionDesk::selected(list).isEmpty());
            EXPECT_TRUE(portrait(test.kind).isNull());
        } else {
            EXPECT_EQ(SelectionDesk::selected(list), QStringList{QString::fromStdString(test.current)});
            EXPECT_EQ(SelectionDesk::current(list), QString::fromStdString(test.current));
            EXPECT_EQ(portrait(test.kind), portraitFile(test.previewFile.toStdString()));
            EXPECT_FALSE(portrait(test.kind).isNull());
        }
        // Nothing to take without an entry; with one, the same value comes back.
        desk.accept(test.kind);
        // Accepting with no entry selected leaves the dialog open. With an entry selected, the
        // dialog closes, so cancel is needed only in the first case.
        EXPECT_EQ(desk.dialog(test.kind).isVisible(), test.previewFile.isEmpty());
        if (desk.dialog(test.kind).isVisible())
            desk.cancel(test.kind);
    }
    // Neither the known values nor the unknown ones may raise a message box.
    EXPECT_TRUE(desk.boxes.shown().empty());
}

TEST_F(ValueDialogsTest, ExportPointsAreOfferedOnlyInTheAsianDynasties)
{
    // Each edition offers the four base resources in this order. Only AD adds "Exportpunkte", with
    // the trade portrait.
    for (const std::string edition : {"CL", "WC", "AD"}) {
        SCOPED_TRACE(edition);
        desk.setEdition(edition);
        desk.load(SelectionDesk::treasure("AdjustResource"));
        desk.open(Kind::Resource);
        QStringList expected{"Nahrungseinheiten", "Holzeinheiten", "Goldmünzen", "Erfahrungspunkte"};
        if (edition == "AD")
            expected << "Exportpunkte";
        EXPECT_EQ(SelectionDesk::entries(desk.list(Kind::Resource, "ResourceList")), expected);
        // The last entry is clicked: "Exportpunkte" with the trade portrait in AD, else
        // "Erfahrungspunkte" with the fame portrait.
        SelectionDesk::clickEntry(desk.list(Kind::Resource, "ResourceList"), expected.back());
        EXPECT_EQ(portrait(Kind::Resource), portraitFile(edition == "AD" ? "generate_trade_portrait.jpg"
                                                                         : "generate_fame_portrait.jpg"));
        desk.cancel(Kind::Resource);
    }
}

TEST_F(ValueDialogsTest, AResourceKeepsTheSentenceOfItsTreasure)
{
    // Key "C" selects the resource treasure's sentence pair. The amount of 100 comes from the
    // loaded treasure, and accepting rewrites both the rollover text and the apply text.
    desk.session.infoTexts().SetKey(model::TreasureType::AdjustResource, "C");
    desk.load(SelectionDesk::treasure("AdjustResource"));
    desk.open(Kind::Resource);
    SelectionDesk::clickEntry(desk.list(Kind::Resource, "ResourceList"), "Goldmünzen");
    EXPECT_EQ(portrait(Kind::Resource), portraitFile("generate_coin_portrait.jpg"));
    desk.accept(Kind::Resource);
    EXPECT_EQ(desk.editorEntries("ResourceList"), QStringList{"Goldmünzen"});
    EXPECT_EQ(desk.page->values().rolloverText,
              "Es wird sich lohnen diesen Schatz zu erobern : 100 Goldmünzen");
    EXPECT_EQ(desk.page->values().applyText, "[Spieler] hat einen lohnenden Schatz erobert : 100 Goldmünzen");
}

TEST_F(ValueDialogsTest, TargetGroupsShowTheirPortraitAndWhatTheRaiseReaches)
{
    struct Case {
        QString group;
        std::string portrait;
    };
    // Nine groups, given in the order the list must show them. Several groups share the stables or
    // barracks portrait.
    const Case cases[] = {
        {"Kundschafter", "explorer_portrait.jpg"},       {"Kavallerie", "stables_portrait.jpg"},
        {"Infantrie", "barracks_portraits.jpg"},         {"schwere Kavallerie", "stables_portrait.jpg"},
        {"schwere Infantrie", "barracks_portraits.jpg"}, {"leichte Kavallerie", "stables_portrait.jpg"},
        {"leichte Infantrie", "barracks_portraits.jpg"}, {"Artillerie", "artillery_depot_portrait.jpg"},
        {"Dorfbewohner", "villager_portrait.jpg"},
    };
    desk.load(SelectionDesk::treasure("AdjustHP"));
    desk.open(Kind::TargetGroup);
    QListWidget& list = desk.list(Kind::TargetGroup, "TargetList");
    QStringList groups;
    QStringList explanations;
    for (const Case& test : cases) {
        SCOPED_TRACE(test.group.toStdString());
        groups << test.group;
        SelectionDesk::clickEntry(list, test.group);
        EXPECT_EQ(portrait(Kind::TargetGroup), portraitFile(test.portrait));
        EXPECT_FALSE(portrait(Kind::TargetGroup).isNull());
        EXPECT_TRUE(explanation(Kind::TargetGroup)
                        .startsWith("Die angegebene Erhöhung der Lebenspunkte wirkt sich "));
        explanations << explanation(Kind::TargetGroup);
    }
    EXPECT_EQ(SelectionDesk::entries(list), groups);
    explanations.removeDuplicates();
    // Every group has its own explanation, so all nine stay after duplicates are removed.
    EXPECT_EQ(explanations.size(), 9);

    SelectionDesk::clickEntry(list, "leichte Kavallerie");
    EXPECT_EQ(
        explanation(Kind::TargetGroup),
        "Die angegebene Erhöhung der Lebenspunkte wirkt sich auf alle leichten Kavallerieeinheiten aus.");
    SelectionDesk::clickEntry(list, "Kundschafter");
    EXPECT_EQ(explanation(Kind::TargetGroup),
              "Die angegebene Erhöhung der Lebenspunkte wirkt sich nur auf den "
              "Kundschafter bzw. die Stammesführer aus.");

    // The key is changed while the dialog is open. The accepted group still composes the "B"
    // sentence with the treasure's 25 percent.
    desk.session.infoTexts().SetKey(model::TreasureType::AdjustHP, "B");
    SelectionDesk::clickEntry(list, "schwere Infantrie");
    desk.accept(Kind::TargetGroup);
    EXPECT_EQ(desk.editorEntries("TargetTypeList"), QStringList{"schwere Infantrie"});
    EXPECT_EQ(
        desk.page->values().rolloverText,
        "Der edle Stahl von Bessemer : die Lebenspunkte der schweren Infantrie werden um 25 Prozent erhöht!");
}

TEST_F(ValueDialogsTest, TechnologiesShowOrHideThePercentage)
{
    const model::TechCatalogue techs(desk.profile().TechNuggetsPath);
    // These four editor controls are shown or hidden together, depending on whether the chosen
    // technology takes a percentage.
    const char* percentage[] = {"TechAmount", "ProzentLabel", "ProzentUmLabel", "ProzentSymbolLabel"};
    struct Case {
        QString tech;
        bool percentShown;
    };
    desk.load(SelectionDesk::treasure("GiveTech"));
    // The cases alternate between techs without and with a percentage, so each accept has to flip
    // the controls back.
    for (const Case& test : {Case{"Donnerbüchse", false}, Case{"Münzkosten senken", true},
                             Case{"Das Festungszeitalter", false}, Case{"Bautempo erhöhen", true}}) {
        SCOPED_TRACE(test.tech.toStdString());
        desk.open(Kind::Technology);
        SelectionDesk::clickEntry(desk.list(Kind::Technology, "TechsUnitList"), test.tech);
        const auto tech = techs.findByGermanName(test.tech.toStdString());
        ASSERT_TRUE(tech);
        // The expected icon and rollover come from the tech catalogue entry of the same German
        // name.
        EXPECT_EQ(portrait(Kind::Technology), portraitFile(tech->icon));
        EXPECT_FALSE(portrait(Kind::Technology).isNull());
        EXPECT_EQ(explanation(Kind::Technology), QString::fromStdString(tech->rollover));
        desk.accept(Kind::Technology);
        EXPECT_EQ(desk.editorEntries("TechList"), QStringList{test.tech});
        for (const char* control : percentage)
            EXPECT_EQ(editorShows(control), test.percentShown) << control;
        // The percentage itself stays as it was.
        EXPECT_EQ(desk.page->values().techAmount, 10);
        // The value's percentage flag follows the chosen tech, while techAmount stays at 10
        // whether the controls are shown or hidden.
        EXPECT_EQ(desk.page->values().techHasPercentage, test.percentShown);
    }
    // The final rollover is the text composed for the last tech, with its 10 percent.
    EXPECT_EQ(desk.page->values().rolloverText, "Geheime Pläne französischer Ingenieure zur Verkürzung der "
                                                "Bauzeiten für alle Gebäude um 10 Prozent.");
    // Each of the four accepts composes the texts once.
    EXPECT_EQ(desk.composed.size(), 4u);
}

} // namespace
