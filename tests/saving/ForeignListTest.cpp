// SPDX-License-Identifier: GPL-3.0-or-later
// Treasures of lists the program did not write (the game's own, a mod's, a hand-edited one): what
// the program does not know, and what the player does not change, goes back as the file had it.
#include "editing/InfoTexts.h"
#include "editing/ListNumbers.h"
#include "editing/NuggetLoader.h"
#include "editing/NuggetSaver.h"
#include "editing/UnknownValue.h"
#include "model/ListImport.h"
#include "model/ModelError.h"
#include "tests/saving/SaveFixture.h"
#include "tests/support/RealData.h"
#include "xml/Query.h"

#include <gtest/gtest.h>

#include <functional>
#include <map>
#include <sstream>

namespace {

namespace fs = std::filesystem;
using editing::EditorValues;
using editing::LoadedNugget;

// A compact text of an element's children (attributes, element children, text), without the
// two string ids, which a save of a treasure with foreign strings gives anew.
std::string contentOf(pugi::xml_node node)
{
    // Builds a text of the node's children only, so the treasure's own attributes (org, id, str,
    // sec) never take part in the comparison.
    std::string text;
    for (pugi::xml_node child : node.children()) {
        // Text nodes are appended as they are. Node types other than text and element, such as
        // comments or CDATA, are skipped.
        if (child.type() == pugi::node_pcdata) {
            text += child.value();
            continue;
        }
        if (child.type() != pugi::node_element)
            continue;
        const std::string name = child.name();
        // The two string ids are dropped at every depth, not only directly below the treasure.
        if (name == "rolloverstringid" || name == "applystringid")
            continue;
        text += "<" + name;
        // Attributes are written in their stored order, so a reordering counts as a difference.
        // For example, a child <a x="1">t</a> gives exactly that text.
        for (pugi::xml_attribute attribute : child.attributes())
            text += " " + std::string(attribute.name()) + "=\"" + attribute.value() + "\"";
        text += ">" + contentOf(child) + "</" + name + ">";
    }
    return text;
}

// A node as the list writes it, attributes and string ids included.
std::string printed(pugi::xml_node node)
{
    std::ostringstream text;
    // format_raw prints without indentation or line breaks, so two nodes compare equal only when
    // name, attributes, order and text all match.
    node.print(text, "", pugi::format_raw);
    return text.str();
}

// One row of the table-driven test: the treasure's children before, an optional edit, the expected
// children after the save, and an optional check of what loading showed.
struct Case {
    const char* what;
    // The treasure's children, string ids left out (the game's own are added).
    std::string nugget;
    // What the player changes on the page; nothing for a treasure opened and saved unchanged.
    std::function<void(EditorValues&)> change;
    // The treasure's children after the save, string ids left out.
    std::string expected;
    // What the editor shows, checked before the change.
    std::function<void(const LoadedNugget&)> shown;
};

// A name and a model placed in front of every case's children, and expected in front of every
// result.
const std::string Common = "<name>Beeren</name><nuggetunit>NuggetBearCampsite</nuggetunit>";
// The string ids written into each list. contentOf leaves them out, because a save may assign new
// ones.
const std::string StringIds = "<rolloverstringid>25460</rolloverstringid><applystringid>25461</applystringid>";

std::vector<Case> cases()
{
    using V = std::vector<std::string>;
    // A case whose description starts with "..." takes the previous case's treasure and applies an
    // edit to it.
    return {
        {"a type in another letter case loads and saves its own amount, not the one shown before",
         "<type>adjustResource</type><resource>Food</resource><amount>360</amount><maptype>texas</maptype>"
         "<difficulty>1</difficulty>",
         {},
         "<type>adjustResource</type><resource>Food</resource><amount>360</amount><maptype>texas</maptype>"
         "<difficulty>1</difficulty>",
         [](const LoadedNugget& loaded) {
             // The lower-case "adjustResource" is still read as AdjustResource.
             EXPECT_EQ(loaded.values.type, model::TreasureType::AdjustResource);
             // The amount is 360 from the file, not the 80 that previousTreasure() gave the page.
             EXPECT_EQ(loaded.values.resourceAmount, 360);
             // The resource "Food" is shown by its German name.
             EXPECT_EQ(loaded.values.resources, V{"Nahrungseinheiten"});
         }},
        {"... and a changed amount of it is written",
         "<type>adjustResource</type><resource>Food</resource><amount>360</amount><maptype>texas</maptype>"
         "<difficulty>1</difficulty>",
         [](EditorValues& values) { values.resourceAmount = 500; },
         "<type>adjustResource</type><resource>Food</resource><amount>500</amount><maptype>texas</maptype>"
         "<difficulty>1</difficulty>",
         {}},
        {"identifiers keep their letter case: resource, map types, guardian",
         "<type>AdjustResource</type><resource>food</resource><amount>80</amount><maptype>newEngland</maptype>"
         "<maptype>greatLakes</maptype><guardian>cougar</guardian><difficulty>2</difficulty>",
         {},
         "<type>AdjustResource</type><resource>food</resource><amount>80</amount><maptype>newEngland</maptype>"
         "<maptype>greatLakes</maptype><guardian>cougar</guardian><difficulty>2</difficulty>",
         [](const LoadedNugget& loaded) {
             // "cougar" is found although spelled in lower case, and the saved file keeps
             // "cougar".
             EXPECT_EQ(loaded.values.guardians, V{"Berglöwe"}) << "found without regard to case";
             // The display names of newEngland and greatLakes, in file order.
             EXPECT_EQ(loaded.values.mapTypes, (V{"Neu England", "Grosse Seen"}));
         }},
        {"map types keep their order and place; a removed one goes, the others stay",
         "<type>AdjustResource</type><resource>Food</resource><amount>80</amount><maptype>texas</maptype>"
         "<maptype>newEngland</maptype><maptype>atlantis</maptype><guardian>Cougar</guardian>"
         "<difficulty>2</difficulty><mainid>17480</mainid>",
         [](EditorValues& values) { values.mapTypes.erase(values.mapTypes.begin() + 1); },
         "<type>AdjustResource</type><resource>Food</resource><amount>80</amount><maptype>texas</maptype>"
         "<maptype>atlantis</maptype><guardian>Cougar</guardian><difficulty>2</difficulty><mainid>17480</mainid>",
         [](const LoadedNugget& loaded) {
             // The unknown "atlantis" is shown marked and keeps its place. The change then erases
             // index 1 (Neu England), so only newEngland may leave the file.
             EXPECT_EQ(loaded.values.mapTypes, (V{"Texas", "Neu England", editing::UnknownValue::shown("atlantis")}));
         }},
        {"an added map type goes behind the last one",
         "<type>AdjustResource</type><resource>Food</resource><amount>80</amount><maptype>texas</maptype>"
         "<difficulty>2</difficulty>",
         [](EditorValues& values) { values.mapTypes.push_back("Neu England"); },
         "<type>AdjustResource</type><resource>Food</resource><amount>80</amount><maptype>texas</maptype>"
         "<maptype>newengland</maptype><difficulty>2</difficulty>",
         {}},
        {"a unit the catalogue lacks is shown marked and kept",
         "<type>SpawnUnit</type><unittype>PetBear</unittype><amount>1</amount><maptype>texas</maptype>"
         "<guardian>PetWolf</guardian><difficulty>1</difficulty>",
         {},
         "<type>SpawnUnit</type><unittype>PetBear</unittype><amount>1</amount><maptype>texas</maptype>"
         "<guardian>PetWolf</guardian><difficulty>1</difficulty>",
         [](const LoadedNugget& loaded) {
             // Units the catalogue lacks are shown marked, not dropped, and the file keeps them.
             EXPECT_EQ(loaded.values.spawnUnits, V{editing::UnknownValue::shown("PetBear")});
             EXPECT_EQ(loaded.values.guardians, V{editing::UnknownValue::shown("PetWolf")});
         }},
        {"... unless the player picks another unit",
         "<type>SpawnUnit</type><unittype>PetBear</unittype><amount>1</amount><maptype>texas</maptype>"
         "<difficulty>1</difficulty>",
         [](EditorValues& values) { values.spawnUnits = {"Plänkler"}; },
         "<type>SpawnUnit</type><unittype>Skirmisher</unittype><amount>1</amount><maptype>texas</maptype>"
         "<difficulty>1</difficulty>",
         {}},
        {"a difficulty outside the range is shown at its end, with a note, and kept",
         "<type>AdjustResource</type><resource>Food</resource><amount>80</amount><maptype>texas</maptype>"
         "<difficulty>12</difficulty>",
         {},
         "<type>AdjustResource</type><resource>Food</resource><amount>80</amount><maptype>texas</maptype>"
         "<difficulty>12</difficulty>",
         [](const LoadedNugget& loaded) {
             // Difficulty 12 is shown clamped to 4, the end of the range, with exactly one note
             // that names 12. The file keeps 12 unless the player changes it.
             EXPECT_EQ(loaded.values.difficulty, 4);
             ASSERT_EQ(loaded.values.rangeNotes.size(), 1u);
             EXPECT_NE(loaded.values.rangeNotes.front().find("12"), std::string::npos);
         }},
        {"... and written when the player changes it",
         "<type>AdjustResource</type><resource>Food</resource><amount>80</amount><maptype>texas</maptype>"
         "<difficulty>12</difficulty>",
         [](EditorValues& values) { values.difficulty = 3; },
         "<type>AdjustResource</type><resource>Food</resource><amount>80</amount><maptype>texas</maptype>"
         "<difficulty>3</difficulty>",
         {}},
        {"factors outside the percentage range stay, and so does the target's spelling",
         "<type>AdjustHP</type><targettype>hero</targettype><amount>1.03</amount><maptype>texas</maptype>"
         "<difficulty>4</difficulty>",
         {},
         "<type>AdjustHP</type><targettype>hero</targettype><amount>1.03</amount><maptype>texas</maptype>"
         "<difficulty>4</difficulty>",
         [](const LoadedNugget& loaded) {
             // A factor of 1.03 is shown as 5 with one range note, while the file keeps 1.03.
             EXPECT_EQ(loaded.values.targetAmount, 5);
             // The lower-case target "hero" is shown as the group Kundschafter.
             EXPECT_EQ(loaded.values.targetGroups, V{"Kundschafter"});
             EXPECT_EQ(loaded.values.rangeNotes.size(), 1u);
         }},
        {"a speed factor above the range stays",
         "<type>AdjustSpeed</type><targettype>Hero</targettype><amount>3.5</amount><maptype>texas</maptype>"
         "<difficulty>2</difficulty>",
         {},
         "<type>AdjustSpeed</type><targettype>Hero</targettype><amount>3.5</amount><maptype>texas</maptype>"
         "<difficulty>2</difficulty>",
         [](const LoadedNugget& loaded) { EXPECT_EQ(loaded.values.targetAmount, 200); }},
        {"freed units of two kinds stay while the first is not changed",
         "<type>ConvertUnit</type><convertunit><unit>settler</unit></convertunit>"
         "<convertunit><unit>Coureur</unit></convertunit><maptype>texas</maptype><difficulty>2</difficulty>",
         {},
         "<type>ConvertUnit</type><convertunit><unit>settler</unit></convertunit>"
         "<convertunit><unit>Coureur</unit></convertunit><maptype>texas</maptype><difficulty>2</difficulty>",
         [](const LoadedNugget& loaded) { EXPECT_EQ(loaded.values.convertUnits, V{"Siedler"}); }},
        {"... and a chosen unit goes into all of them",
         "<type>ConvertUnit</type><convertunit><unit>settler</unit></convertunit>"
         "<convertunit><unit>Coureur</unit></convertunit><maptype>texas</maptype><difficulty>2</difficulty>",
         [](EditorValues& values) { values.convertUnits = {"Plänkler"}; },
         "<type>ConvertUnit</type><convertunit><unit>Skirmisher</unit></convertunit>"
         "<convertunit><unit>Skirmisher</unit></convertunit><maptype>texas</maptype><difficulty>2</difficulty>",
         {}},
        {"elements and attributes the program does not know stay where they were",
         "<type>AdjustResource</type><modnote lang=\"en\">x</modnote><resource>Food</resource><amount>80</amount>"
         "<maptype>texas</maptype><difficulty>2</difficulty><teamnugget>true</teamnugget>",
         [](EditorValues& values) { values.resourceAmount = 90; },
         "<type>AdjustResource</type><modnote lang=\"en\">x</modnote><resource>Food</resource><amount>90</amount>"
         "<maptype>texas</maptype><difficulty>2</difficulty><teamnugget>true</teamnugget>",
         {}},
        {"an added guardian the player keeps stays as it was, bone and all",
         "<type>AdjustResource</type><resource>Food</resource><amount>80</amount><maptype>texas</maptype>"
         "<guardianunit org=\"false\"><unit>blackbear</unit><idleanim>Own_Idle</idleanim><exitanim>Own_Exit</exitanim>"
         "<attachdummy>bone_nuggetB</attachdummy></guardianunit><guardianunit><unit>BlackBear</unit></guardianunit>"
         "<difficulty>2</difficulty>",
         {},
         "<type>AdjustResource</type><resource>Food</resource><amount>80</amount><maptype>texas</maptype>"
         "<guardianunit org=\"false\"><unit>blackbear</unit><idleanim>Own_Idle</idleanim><exitanim>Own_Exit</exitanim>"
         "<attachdummy>bone_nuggetB</attachdummy></guardianunit><guardianunit><unit>BlackBear</unit></guardianunit>"
         "<difficulty>2</difficulty>",
         [](const LoadedNugget& loaded) {
             // The org="false" guardian counts as added, and its lower-case "blackbear" is found.
             // The org-less one counts as the model's, so each list holds one Schwarzbär.
             EXPECT_EQ(loaded.values.animatedGuardians, V{"Schwarzbär"});
             EXPECT_EQ(loaded.values.fixedAnimatedGuardians, V{"Schwarzbär"}) << "no org: the model's own";
         }},
        {"the game's own animated guardians carry no org: they belong to the model, are shown fixed and stay",
         "<type>AdjustResource</type><resource>Food</resource><amount>80</amount><maptype>texas</maptype>"
         "<guardianunit><unit>BlackBear</unit><idleanim>Bear_Campsite_Idle</idleanim>"
         "<attachdummy>bone_nuggetA</attachdummy></guardianunit>"
         "<guardianunit><unit>BlackBear</unit><attachdummy>bone_nuggetB</attachdummy></guardianunit>"
         "<difficulty>2</difficulty>",
         {},
         "<type>AdjustResource</type><resource>Food</resource><amount>80</amount><maptype>texas</maptype>"
         "<guardianunit><unit>BlackBear</unit><idleanim>Bear_Campsite_Idle</idleanim>"
         "<attachdummy>bone_nuggetA</attachdummy></guardianunit>"
         "<guardianunit><unit>BlackBear</unit><attachdummy>bone_nuggetB</attachdummy></guardianunit>"
         "<difficulty>2</difficulty>",
         [](const LoadedNugget& loaded) {
             // Both org-less guardians are shown as fixed, and none is offered as added.
             EXPECT_EQ(loaded.values.fixedAnimatedGuardians, (V{"Schwarzbär", "Schwarzbär"}));
             EXPECT_TRUE(loaded.values.animatedGuardians.empty());
         }},
        {"... and an added one goes behind them, which stay as they were",
         "<type>AdjustResource</type><resource>Food</resource><amount>80</amount><maptype>texas</maptype>"
         "<guardianunit><unit>BlackBear</unit><attachdummy>bone_nuggetB</attachdummy></guardianunit>"
         "<difficulty>2</difficulty>",
         [](EditorValues& values) { values.animatedGuardians = {"B.Schmuggler"}; },
         "<type>AdjustResource</type><resource>Food</resource><amount>80</amount><maptype>texas</maptype>"
         "<guardianunit><unit>BlackBear</unit><attachdummy>bone_nuggetB</attachdummy></guardianunit>"
         "<difficulty>2</difficulty><guardianunit org=\"false\"><unit>ypWokou</unit>"
         "<idleanim>Kidnap_OutlawA_Idle</idleanim><exitanim>Kidnap_OutlawA_Exit</exitanim>"
         "<attachdummy>bone_outlaw_</attachdummy></guardianunit>",
         {}},
        {"org is read wherever it stands among the attributes",
         "<type>AdjustResource</type><resource>Food</resource><amount>80</amount><maptype>texas</maptype>"
         "<guardianunit mod=\"x\" org=\"true\"><unit>Coyote</unit></guardianunit>"
         "<guardianunit mod=\"x\" org=\"false\"><unit>Wolf</unit><idleanim>W_Idle</idleanim>"
         "<exitanim>W_Exit</exitanim><attachdummy>bone_nuggetC</attachdummy></guardianunit>"
         "<difficulty>2</difficulty>",
         {},
         "<type>AdjustResource</type><resource>Food</resource><amount>80</amount><maptype>texas</maptype>"
         "<guardianunit mod=\"x\" org=\"true\"><unit>Coyote</unit></guardianunit>"
         "<guardianunit mod=\"x\" org=\"false\"><unit>Wolf</unit><idleanim>W_Idle</idleanim>"
         "<exitanim>W_Exit</exitanim><attachdummy>bone_nuggetC</attachdummy></guardianunit>"
         "<difficulty>2</difficulty>",
         [](const LoadedNugget& loaded) {
             // Coyote with org="true" is shown as fixed and Wolf with org="false" as added, even
             // though org stands second among the attributes.
             EXPECT_EQ(loaded.values.fixedAnimatedGuardians, V{"Kojote"});
             EXPECT_EQ(loaded.values.animatedGuardians, V{"Wolf"});
         }},
        {"... so an added guardian the player removes goes, wherever its org stands, and the model's stay",
         "<type>AdjustResource</type><resource>Food</resource><amount>80</amount><maptype>texas</maptype>"
         "<guardianunit><unit>BlackBear</unit></guardianunit>"
         "<guardianunit mod=\"x\" org=\"true\"><unit>Coyote</unit></guardianunit>"
         "<guardianunit mod=\"x\" org=\"false\"><unit>Wolf</unit><idleanim>W_Idle</idleanim>"
         "<exitanim>W_Exit</exitanim><attachdummy>bone_nuggetC</attachdummy></guardianunit>"
         "<difficulty>2</difficulty>",
         [](EditorValues& values) { values.animatedGuardians.clear(); },
         "<type>AdjustResource</type><resource>Food</resource><amount>80</amount><maptype>texas</maptype>"
         "<guardianunit><unit>BlackBear</unit></guardianunit>"
         "<guardianunit mod=\"x\" org=\"true\"><unit>Coyote</unit></guardianunit>"
         "<difficulty>2</difficulty>",
         {}},
        {"a technology in another letter case is found and keeps its spelling",
         "<type>givetech</type><tech>yptreasuremap</tech><maptype>texas</maptype><difficulty>1</difficulty>",
         {},
         "<type>givetech</type><tech>yptreasuremap</tech><maptype>texas</maptype><difficulty>1</difficulty>",
         [](const LoadedNugget& loaded) {
             // The lower-case "givetech" is read as GiveTech, and "yptreasuremap" is found without
             // regard to case.
             EXPECT_EQ(loaded.values.type, model::TreasureType::GiveTech);
             EXPECT_EQ(loaded.values.techs, V{"Schatzkarte"});
         }},
        {"a technology the catalogue lacks is shown marked and kept",
         "<type>GiveTech</type><tech>ModTech</tech><maptype>texas</maptype><difficulty>1</difficulty>",
         {},
         "<type>GiveTech</type><tech>ModTech</tech><maptype>texas</maptype><difficulty>1</difficulty>",
         [](const LoadedNugget& loaded) {
             // An unknown technology is shown marked and offers no percentage.
             EXPECT_EQ(loaded.values.techs, V{editing::UnknownValue::shown("ModTech")});
             EXPECT_FALSE(loaded.values.techHasPercentage);
         }},
    };
}

// Each write replaces the list named "Fremd" and points `list` at it, so every case starts from a
// freshly written file.
class ForeignListTest : public savingtest::SaveFixture {
protected:
    // A list of one treasure; `attributes` as the nugget element has them.
    void writeList(const std::string& attributes, const std::string& children)
    {
        list = profile.ListFile("Fremd");
        // The list is written byte for byte from the given attributes and children, so loading
        // sees exactly this one treasure.
        savingtest::writeBytes(list, "<?xml version=\"1.0\" encoding=\"utf-8\"?>\r\n<nuggetmanager>\r\n<nuggets>\r\n"
                                     "<nugget " + attributes + ">" + children + "</nugget>\r\n"
                                     "</nuggets>\r\n</nuggetmanager>\r\n");
    }

    // A list of these nugget elements.
    void writeNuggets(const std::vector<std::string>& nuggets)
    {
        list = profile.ListFile("Fremd");
        // Like writeList, but with whole nugget elements in the given order, one per line.
        std::string text = "<?xml version=\"1.0\" encoding=\"utf-8\"?>\r\n<nuggetmanager>\r\n<nuggets>\r\n";
        for (const std::string& nugget : nuggets)
            text += nugget + "\r\n";
        savingtest::writeBytes(list, text + "</nuggets>\r\n</nuggetmanager>\r\n");
    }

    // `shown` plays the values the page held before. A correct load takes every value from the
    // file and none from these.
    std::optional<LoadedNugget> loadFirst(const EditorValues& shown) const
    {
        // at(0) throws std::out_of_range if the list has no rows.
        const model::NuggetRow row = listDocument().listRows().at(0);
        return editing::NuggetLoader(profile).readNugget(list, row, shown);
    }

    // The first nugget of a reloaded document: the treasure under test in every list here.
    pugi::xml_node savedNugget(const model::NuggetListDocument& document) const { return document.nuggets().at(0); }
};

// What the page showed before: the amounts of another treasure, which a type read in another
// letter case must not save.
EditorValues previousTreasure()
{
    // Amounts that differ from the file values in most cases. A load that fell back on them would,
    // for example, show 80 instead of 360.
    EditorValues shown;
    shown.resourceAmount = 80;
    shown.spawnAmount = 7;
    shown.targetAmount = 45;
    shown.difficulty = 3;
    return shown;
}

TEST_F(ForeignListTest, WhatThePlayerDoesNotChangeGoesBackAsTheFileHadIt)
{
    open(model::Edition::AD);
    for (const Case& c : cases()) {
        SCOPED_TRACE(c.what);
        // Every case starts with the same attributes: id 1, an empty str and sec false.
        writeList("org=\"false\" id=\"1\" str=\"\" sec=\"false\"", Common + StringIds + c.nugget);
        const std::optional<LoadedNugget> loaded = loadFirst(previousTreasure());
        ASSERT_TRUE(loaded);
        // The loaded values are checked before any change is applied.
        if (c.shown)
            c.shown(*loaded);
        // The grid type comes from the reloaded row, as the page passes it. The last field ends up
        // in the treasure's third attribute (str), as ForeignStringIdsCountAsNeverSaved checks.
        editing::SaveRequest request{"1", listDocument().listRows().at(0).type, loaded->values, "A"};
        if (c.change)
            c.change(request.values);
        ASSERT_TRUE(save(request).saved);
        // Only the children are compared, without string ids, with the shared name and model in
        // front.
        EXPECT_EQ(contentOf(savedNugget(listDocument())), Common + c.expected);
    }
}

// Strings of another table (a list put into the folder by hand, saved by someone else's program)
// are no texts of this treasure: saving gives it a pair of its own, and the game's strings stay as
// they are.
TEST_F(ForeignListTest, ForeignStringIdsCountAsNeverSaved)
{
    open(model::Edition::AD);
    // str="B" and sec="true" mark the treasure as saved, but its ids 25460 and 25461 belong to the
    // game's table.
    writeList("org=\"false\" id=\"1\" str=\"B\" sec=\"true\"",
              Common + StringIds + "<type>AdjustResource</type><resource>Food</resource><amount>80</amount>"
                                   "<maptype>texas</maptype><difficulty>1</difficulty>");
    const std::optional<LoadedNugget> loaded = loadFirst({});
    ASSERT_TRUE(loaded);

    // The new pair must take the next two ids after this one.
    const long long lastBefore = savingtest::lastStringId(stringTable());
    // The game's text for 25460, captured so it can be compared after the save.
    const std::optional<std::string> gameText = stringTable().text(25460);
    editing::SaveRequest request{"1", model::TreasureType::AdjustResource, loaded->values, "C"};
    request.values.rolloverText = "Beeren";
    ASSERT_TRUE(save(request).saved);

    const auto document = listDocument();
    const pugi::xml_node nugget = savedNugget(document);
    // The pair is the two ids after the previous last one, lastBefore + 1 and lastBefore + 2. If
    // the last id was 30000, the pair is 30001 and 30002.
    EXPECT_EQ(xml::childText(nugget, "rolloverstringid"), std::to_string(lastBefore + 1));
    EXPECT_EQ(xml::childText(nugget, "applystringid"), std::to_string(lastBefore + 2));
    // Attribute index 2 (str) now holds the request's "C".
    EXPECT_EQ(xml::attributeText(nugget, 2), "C");
    EXPECT_EQ(stringTable().text(lastBefore + 1), "Beeren");
    // The game's string under the old id stays as it was.
    EXPECT_EQ(stringTable().text(25460), gameText);
}

// A treasure without a type of the six (the real mod list has three without any) is read as far as
// every treasure goes, from empty values, with a note that says why it cannot be edited. No save
// writes into it, and saving the other treasures leaves it as it was.
TEST_F(ForeignListTest, ATreasureWithoutAKnownTypeIsShownLockedAndKept)
{
    open(model::Edition::AD);
    // The rest of the untyped treasure: a model, the game's string ids, an unknown map, an
    // org-less guardian and difficulty 99.
    const std::string rest = "<nuggetunit>ypNuggetTradingPost</nuggetunit>" + StringIds +
                             "<maptype>silkRoad1</maptype><guardianunit><unit>ypBlindMonk</unit>"
                             "<attachdummy>bone_nuggetA</attachdummy></guardianunit><difficulty>99</difficulty>";
    // A typed second treasure behind the untyped one, used to show that saving it leaves the first
    // untouched.
    const std::string typed = "<nugget org=\"false\" id=\"2\" str=\"\" sec=\"false\">" + Common + StringIds +
                              "<type>AdjustResource</type><resource>Food</resource><amount>80</amount>"
                              "<maptype>texas</maptype><difficulty>1</difficulty></nugget>";
    // Each case gives the type element to insert and a fragment that the not-editable note must
    // contain.
    const struct {
        const char* what;
        std::string type;
        const char* note;
    } cases[] = {
        {"no type at all", "", "keinen Typ"},
        {"a type of a mod", "<type>AdjustTrade</type>", "»AdjustTrade«"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        writeNuggets({"<nugget org=\"false\" id=\"1\" str=\"\" sec=\"false\"><name>Posten</name>" + c.type + rest +
                          "</nugget>",
                      typed});
        const model::NuggetListDocument document = listDocument();
        const model::NuggetRow row = document.listRows().at(0);
        EXPECT_FALSE(row.editable());
        // A fresh read of the rows agrees with the copied row. The typed treasure at index 1 stays
        // editable.
        EXPECT_FALSE(document.listRows().at(0).editable());
        EXPECT_TRUE(document.listRows().at(1).editable());

        EditorValues before = previousTreasure();
        before.rolloverText = "Text des Schatzes davor";
        before.targetGroups = {"Kundschafter"};
        // `before` carries the texts and target group of another treasure, none of which may
        // appear in the loaded values.
        const std::optional<LoadedNugget> loaded = editing::NuggetLoader(profile).readNugget(list, row, before);
        ASSERT_TRUE(loaded);
        const EditorValues& values = loaded->values;
        EXPECT_FALSE(values.editable());
        EXPECT_NE(values.notEditableNote.find(c.note), std::string::npos) << values.notEditableNote;
        EXPECT_FALSE(values.type);
        EXPECT_EQ(values.name, "Posten");
        EXPECT_EQ(values.pictureName, "ypNuggetTradingPost");
        EXPECT_FALSE(values.pictureChangeable);
        // The unknown map silkRoad1 still appears as one map.
        EXPECT_EQ(values.mapTypes.size(), 1u);
        // The org-less ypBlindMonk is shown as the model's fixed guardian B.Mönch.
        EXPECT_EQ(values.fixedAnimatedGuardians, std::vector<std::string>{"B.Mönch"});
        // Difficulty 99 is shown clamped to 4, with one range note.
        EXPECT_EQ(values.difficulty, 4);
        EXPECT_EQ(values.rangeNotes.size(), 1u);
        EXPECT_TRUE(values.targetGroups.empty());
        // Compared with a default EditorValues, so the 80 from `before` would fail this check.
        EXPECT_EQ(values.resourceAmount, EditorValues().resourceAmount) << "nothing of the treasure before";
        EXPECT_TRUE(values.rolloverText.empty());

        // The bytes are captured to show that the refused saves below leave the file unchanged.
        const std::string bytes = savingtest::readBytes(list);
        editing::SaveRequest request{row.key, row.type, values, "A"};
        EXPECT_THROW(save(request), model::ModelError);
        request.values.notEditableNote.clear();
        // Even with the note cleared and a known type claimed for the grid, the save throws,
        // because the treasure's own type is what counts.
        request.gridType = model::TreasureType::AdjustResource;
        EXPECT_THROW(save(request), model::ModelError) << "its own type decides, whatever the page says";
        EXPECT_EQ(savingtest::readBytes(list), bytes);

        const std::string untouched = printed(document.nuggets().at(0));
        // Saving the typed second treasure must succeed while the untyped one sits in front of it.
        ASSERT_TRUE(save(loadedRequest(1)).saved);
        const model::NuggetListDocument after = listDocument();
        // Attribute index 3 (sec) becomes "true" once the treasure is saved.
        EXPECT_EQ(xml::attributeText(after.nuggets().at(1), 3), "true") << "the other treasure was saved";
        // The untyped treasure prints exactly as before the save.
        EXPECT_EQ(printed(after.nuggets().at(0)), untouched);
    }
}

// The texts describe what the treasure gives: a number of the file outside its spin edit's range
// is named as the file has it while the page shows the range's end, and the page's number once the
// player changes it. A factor below 1 lowers.
TEST_F(ForeignListTest, TextsNameTheFileNumbersTheSpinEditsCannotShow)
{
    open(model::Edition::AD);
    // Each case names the spin edit's member, the text input's member, the number the spin edit
    // shows, the number the texts use for the file's value, fragments of the texts, and a later
    // value from the player. A factor of 0.5 enters the texts as -50, a 50 percent drop.
    const struct {
        const char* what;
        std::string nugget;
        double EditorValues::*amount;
        double model::InfoTextInputs::*named;
        double shown;
        double inFile;
        std::vector<std::string> inTexts;
        double changedTo;
    } cases[] = {
        {"an amount above the range", "<type>AdjustResource</type><resource>Food</resource><amount>99999</amount>",
         &EditorValues::resourceAmount, &model::InfoTextInputs::resourceAmount, 50000, 99999,
         {": 99999 Nahrungseinheiten"}, 40000},
        {"a hit-point factor that halves",
         "<type>AdjustHP</type><targettype>AbstractInfantry</targettype><amount>0.5</amount>",
         &EditorValues::targetAmount, &model::InfoTextInputs::targetTypeAmount, 5, -50,
         {"werden um 50 Prozent verringert!"}, 25},
        {"a speed factor that halves", "<type>AdjustSpeed</type><targettype>Hero</targettype><amount>0.5</amount>",
         &EditorValues::targetAmount, &model::InfoTextInputs::targetTypeAmount, 5, -50,
         {"Kundschafters sinkt um 50 Prozent!", "um 50 Prozent langsamer!"}, 25},
        {"more units than the range", "<type>SpawnUnit</type><unittype>Skirmisher</unittype><amount>40</amount>",
         &EditorValues::spawnAmount, &model::InfoTextInputs::spawnAmount, 25, 40, {"werden! 40 Plänkler"}, 3},
    };
    // One text generator shared by all cases.
    model::InfoTextGenerator texts(std::make_unique<savingtest::QueuedRandom>());
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        writeList("org=\"false\" id=\"1\" str=\"A\" sec=\"false\"",
                  Common + StringIds + c.nugget + "<maptype>texas</maptype><difficulty>1</difficulty>");
        const std::optional<LoadedNugget> loaded = loadFirst(previousTreasure());
        ASSERT_TRUE(loaded);
        EditorValues values = loaded->values;
        // values.*c.amount reads the member that the pointer names. For example, resourceAmount
        // shows 50000 for the file's 99999.
        EXPECT_EQ(values.*c.amount, c.shown) << "the spin edit shows the range's end";
        EXPECT_EQ(values.rangeNotes.size(), 1u);

        // UseStoredKey with key "A", the str value that writeList stored.
        ASSERT_TRUE(editing::GenerateInfoTexts(texts, model::InfoTextMode::UseStoredKey, values,
                                               loaded->values.type, "A", 0));
        // A fragment may appear in either text, so both texts are joined and searched together.
        const std::string both = values.rolloverText + " | " + values.applyText;
        for (const std::string& part : c.inTexts)
            EXPECT_NE(both.find(part), std::string::npos) << both;

        values.*c.amount = c.changedTo;
        // Once changed, the player's number goes into the texts unchanged, for example 25 for a
        // factor.
        EXPECT_EQ(editing::InfoTextInputsOf(values, loaded->values.type, "A", 0).*c.named, c.changedTo)
            << "the player's number, once changed";
        values.*c.amount = c.shown;
        // Setting the spin edit back to the value loading showed restores the file's number: 5
        // again gives -50, not 5.
        EXPECT_EQ(editing::InfoTextInputsOf(values, loaded->values.type, "A", 0).*c.named, c.inFile)
            << "back at what loading showed: the file's number, which saving keeps";
    }
}

// Real lists name treasures "Give1.25Speed": the name check is for names typed in the editor.
TEST_F(ForeignListTest, AStoredNameOutsideTheNameCharactersIsKeptButNoneIsTyped)
{
    open(model::Edition::AD);
    writeList("org=\"false\" id=\"1\" str=\"\" sec=\"false\"",
              "<name>Give1.25Speed</name><nuggetunit>NuggetCoveredWagon</nuggetunit>" + StringIds +
                  "<type>AdjustSpeed</type><targettype>Hero</targettype><amount>1.25</amount>"
                  "<maptype>texas</maptype><difficulty>1</difficulty>");
    // The stored name contains a dot and digits, yet the unchanged save succeeds.
    editing::SaveRequest request{"1", model::TreasureType::AdjustSpeed, loadFirst({})->values, "A"};
    EXPECT_TRUE(save(request).saved);
    EXPECT_EQ(xml::childText(savedNugget(listDocument()), "name"), "Give1.25Speed");
    // A new name with the same kind of characters is refused, and the file keeps the old name.
    request.values.name = "Give1.30Speed";
    EXPECT_FALSE(save(request).saved);
    EXPECT_EQ(xml::childText(savedNugget(listDocument()), "name"), "Give1.25Speed");
}

// The sentence key is written for a type in any letter case: without it every later save would
// take yet another pair of strings.
TEST_F(ForeignListTest, ASecondSaveOfATypeInAnotherCaseRewritesItsOwnPair)
{
    open(model::Edition::AD);
    writeList("org=\"false\" id=\"1\" str=\"\" sec=\"false\"",
              Common + StringIds + "<type>adjustResource</type><resource>Food</resource><amount>80</amount>"
                                   "<maptype>texas</maptype><difficulty>1</difficulty>");
    // The grid type is what the row parsed from "adjustResource".
    editing::SaveRequest request{"1", listDocument().listRows().at(0).type, loadFirst({})->values, "B"};
    ASSERT_TRUE(save(request).saved);
    // After the first save the treasure owns a pair at the end of the table.
    const long long lastAfterFirst = savingtest::lastStringId(stringTable());
    request.values.rolloverText = "zweiter Text";
    ASSERT_TRUE(save(request).saved);
    // The second save takes no new ids, so the last id stays the same.
    EXPECT_EQ(savingtest::lastStringId(stringTable()), lastAfterFirst);
    // str holds "B", the key written by the first save.
    EXPECT_EQ(xml::attributeText(savedNugget(listDocument()), 2), "B");
    // The rollover is the first id of the pair, one below the last id, and it now holds the new
    // text.
    EXPECT_EQ(stringTable().text(lastAfterFirst - 1), "zweiter Text");
}

// The real list of a mod (about 400 treasures, no ids, types in two letter cases, units and maps
// of its own): brought in, every treasure with a type opened and saved unchanged, as installing
// does. Only the entry ids, the strings and their ids, str and sec differ afterwards. The three
// treasures without a type open as not editable; every animated guardian (none has an org) is
// shown as the model's.
TEST_F(ForeignListTest, EveryTreasureOfARealListSurvivesOpeningAndSaving)
{
    TROVALIS_REQUIRE_REALDATA(realList, "nuggets.xml");
    open(model::Edition::AD);
    model::EntryIdSource ids;
    // Replace overwrites any existing "Mod" list. `ids` hands out the entry ids that the file
    // lacks.
    model::ListImport::ImportListFile(realList, profile, "Mod", ids, model::ExistingListFile::Replace);
    list = profile.ListFile("Mod");

    // The original file is loaded as well, as the reference for the comparison at the end.
    const model::NuggetListDocument original = model::NuggetListDocument::load(realList, model::Edition::AD);
    const model::NuggetListDocument imported = listDocument();
    const std::vector<model::NuggetRow> rows = imported.listRows();
    // The import must keep exactly one row per treasure.
    ASSERT_EQ(rows.size(), original.nuggets().size());

    editing::NuggetLoader loader(profile);
    // A single saver is used for every row. commit() is called once after the loop, before the
    // list is read back.
    editing::NuggetSaver saver(profile, list, random);
    EditorValues shown;
    int saved = 0;
    std::size_t fixedGuardians = 0;
    std::vector<std::string> notEditable;
    for (const model::NuggetRow& row : rows) {
        SCOPED_TRACE(row.name + " (" + row.typeText + ")");
        // `shown` carries the previous row's values, as the page would, and each load must ignore
        // them.
        const std::optional<LoadedNugget> loaded = loader.readNugget(imported, list, row, shown);
        ASSERT_TRUE(loaded);
        fixedGuardians += loaded->values.fixedAnimatedGuardians.size();
        EXPECT_TRUE(loaded->values.animatedGuardians.empty());
        // The loaded values and the row must agree on whether the treasure can be edited.
        EXPECT_EQ(loaded->values.editable(), row.editable());
        if (!row.editable()) {
            notEditable.push_back(row.name);
            continue;
        }
        shown = loaded->values;
        editing::SaveRequest request{row.key, row.type, loaded->values, "A"};
        // A rollover text is set for every save. contentOf leaves the string ids out, so the new
        // texts do not affect the comparison.
        request.values.rolloverText = "Text von " + row.name;
        ASSERT_TRUE(saver.SaveEditedNugget(request).saved);
        ++saved;
    }
    saver.commit();
    // More than 390 treasures must be saved, and exactly the three trading posts must be refused.
    EXPECT_GT(saved, 390);
    EXPECT_EQ(notEditable, (std::vector<std::string>{"ypNuggetTradingPost1", "ypNuggetTradingPost2",
                                                     "ypNuggetTradingPost3"}));
    std::size_t guardianUnits = 0;
    // Counts the guardianunit children of the original file. Since none has an org, all of them
    // must have been shown as fixed.
    for (pugi::xml_node nugget : original.nuggets())
        guardianUnits += static_cast<std::size_t>(std::distance(nugget.children("guardianunit").begin(),
                                                                nugget.children("guardianunit").end()));
    EXPECT_GT(guardianUnits, 400u);
    EXPECT_EQ(fixedGuardians, guardianUnits);

    const model::NuggetListDocument after = listDocument();
    const std::vector<pugi::xml_node> before = original.nuggets();
    const std::vector<pugi::xml_node> now = after.nuggets();
    ASSERT_EQ(now.size(), before.size());
    for (std::size_t index = 0; index < now.size(); ++index) {
        SCOPED_TRACE(xml::childText(before[index], "name"));
        // After all the saves, every treasure's children, without string ids, match the original
        // in order and spelling.
        EXPECT_EQ(contentOf(now[index]), contentOf(before[index]));
        // Only typed treasures were saved, so only for them must sec be "true" and the rollover id
        // lie above the threshold.
        if (model::ParseTreasureType(xml::childText(before[index], "type"))) {
            EXPECT_EQ(xml::attributeText(now[index], 3), "true");
            EXPECT_GT(std::stoll(xml::childText(now[index], "rolloverstringid")), profile.OwnStringThreshold);
        }
    }
}

} // namespace
