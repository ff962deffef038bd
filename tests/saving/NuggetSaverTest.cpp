// SPDX-License-Identifier: GPL-3.0-or-later
#include "model/ListAndTableUpdate.h"
#include "model/ModelError.h"
#include "model/OwnStringRecord.h"
#include "model/RunningGame.h"
#include "tests/saving/SaveFixture.h"
#include "xml/Query.h"

#include <gtest/gtest.h>

#include <algorithm>

#include <sstream>

namespace {

namespace fs = std::filesystem;
using model::Edition;
using savingtest::childNames;
using savingtest::childTexts;
using savingtest::lastStringId;
using savingtest::SaveOutcome;
using savingtest::SaveRequest;

// The places of the committed catalogues' treasures in a full list.
constexpr std::size_t ClassicResource = 0;      // Schatz 1: wood 80, one OutlawRifleman
// Its guardians are one fixed guardianunit and four added Coyote, which the loaded request shows
// as four "Kojote".
constexpr std::size_t ClassicWolfTree = 2;      // Schatz 3: Coyote fixed, four Coyote added
constexpr std::size_t ClassicKidnapBrit = 5;    // Schatz 6: two convertunit elements
constexpr std::size_t ClassicSpawn = 7;         // Schatz 8: OutpostWagon
constexpr std::size_t ClassicHitPoints = 8;     // Schatz 9: Hero, 2
constexpr std::size_t ClassicSpeed = 9;         // Schatz 10: Hero, 1.25
// The list stores difficulty 7 for this treasure, above the range the editor shows.
constexpr std::size_t AsianDifficultySeven = 6; // Schatz 7
constexpr std::size_t AsianTech = 10;           // Schatz 11: NuggetCavalrySpeedUp

// Serialises the node and its subtree with no indentation or line breaks, so two prints are equal
// only when the node's names, attributes and texts are equal.
std::string printed(pugi::xml_node node)
{
    std::ostringstream text;
    node.print(text, "", pugi::format_raw);
    return text.str();
}

// Loads the tech tree and returns the amount attribute of each Effect of the first element whose
// name attribute matches, in file order. If no element matches, the node is null, the loop runs
// zero times and the result is empty.
std::vector<std::string> effectAmounts(const fs::path& techTree, const char* techName)
{
    const xml::XmlDocument tree = xml::XmlDocument::load(techTree, xml::Layout::Compact);
    // The name is bound as an XPath variable rather than pasted into the query, so a name with
    // quotes cannot break the expression.
    const pugi::xml_node tech = xml::selectFirst(tree.root(), "//*[@name=$name]", {{"name", techName}});
    std::vector<std::string> amounts;
    for (pugi::xml_node effect : tech.child("Effects").children("Effect"))
        amounts.push_back(effect.attribute("amount").value());
    return amounts;
}

// Adds a way to read a saved treasure back from the list file while keeping its document alive.
class NuggetSaverTest : public savingtest::SaveFixture {
protected:
    // The saved treasure at a place of the list, with the document kept alive.
    struct Saved {
        // The document member is declared before the node, so it is moved in first and the node is
        // then looked up in the member's tree, not in the moved-from argument.
        Saved(model::NuggetListDocument loaded, const std::string& entryId)
            : document(std::move(loaded)), nugget(document.findByEntryId(entryId))
        {
        }
        model::NuggetListDocument document;
        // Null when the entry id is missing; xml::childText and attributeText are then used on a
        // null node.
        pugi::xml_node nugget;
    };
    // Returned as a prvalue, so the node keeps pointing into the document it came from.
    Saved savedAt(std::size_t index) const { return Saved(listDocument(), ids.at(index)); }
};

// Worked example: if the table's last id is 500 before the save, the rollover text gets 501 and
// the apply text 502, and the treasure's two id elements are set to those numbers.
TEST_F(NuggetSaverTest, FirstSaveAppendsTheTwoTextsAndPointsTheTreasureToThem)
{
    open(Edition::CL);
    // The highest string id before any save; the new pair must follow it directly.
    const long long n = lastStringId(stringTable());
    const editing::SaveOutcome outcome = save(loadedRequest(ClassicResource));

    EXPECT_TRUE(outcome.saved);
    const model::StringTable table = stringTable();
    EXPECT_EQ(lastStringId(table), n + 2);
    EXPECT_EQ(table.text(n + 1), "Ein Schatz für Schatz 1");
    // The apply text comes from a player marker in the loaded request, written as the game's %1s
    // placeholder.
    EXPECT_EQ(table.text(n + 2), "%1s hat Schatz 1 gefunden");
    const Saved saved = savedAt(ClassicResource);
    EXPECT_EQ(xml::childText(saved.nugget, "rolloverstringid"), std::to_string(n + 1));
    EXPECT_EQ(xml::childText(saved.nugget, "applystringid"), std::to_string(n + 2));
    // Attributes are checked by position: 1 holds the entry id, 2 the sentence key and 3 the mark
    // that the treasure has been saved.
    EXPECT_EQ(xml::attributeText(saved.nugget, 0), "false");
    EXPECT_EQ(xml::attributeText(saved.nugget, 1), ids[ClassicResource]);
    EXPECT_EQ(xml::attributeText(saved.nugget, 2), "B");
    EXPECT_EQ(xml::attributeText(saved.nugget, 3), "true");
}

// A treasure that already owns a pair keeps its ids: the second save overwrites ids n-1 and n
// instead of appending two more, so the last id stays n.
TEST_F(NuggetSaverTest, LaterSavesRewriteTheSamePair)
{
    open(Edition::WC);
    save(loadedRequest(0));
    const long long n = lastStringId(stringTable());

    editing::SaveRequest second = loadedRequest(0);
    second.sentenceKey = "C";
    second.values.rolloverText = "Neuer Text";
    // The [SPIELER] marker is written as %1s, as the expectation for id n shows.
    second.values.applyText = "[SPIELER] fand mehr";
    save(second);

    const model::StringTable table = stringTable();
    EXPECT_EQ(lastStringId(table), n);
    EXPECT_EQ(table.text(n - 1), "Neuer Text");
    EXPECT_EQ(table.text(n), "%1s fand mehr");
    const Saved saved = savedAt(0);
    EXPECT_EQ(xml::childText(saved.nugget, "rolloverstringid"), std::to_string(n - 1));
    EXPECT_EQ(xml::attributeText(saved.nugget, 2), "C");
}

// A hand-edited or foreign list may carry a sentence key while its ids are the game's own or name
// no string of the table. Such a treasure gets a fresh pair of its own, as a never-saved one does;
// the game's strings stay as they are.
TEST_F(NuggetSaverTest, TreasureWithoutAPairOfItsOwnGetsAFreshOne)
{
    // Each case sets the stored sentence key, saved mark and both string ids before the save; the
    // four combinations differ in which ids are the game's or unknown to the table.
    const struct {
        const char* what;
        const char* rolloverId;
        const char* applyId;
        const char* saved;
    } cases[] = {
        {"game's ids, saved", "29435", "29436", "true"},
        {"game's ids, never saved", "29435", "29436", "false"},
        {"own ids missing from the table", "99990", "99991", "true"},
        {"own rollover id, game's apply id", "99990", "29436", "true"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        // Opening again for each case starts from fresh files, so one case's appended strings do
        // not move the next case's n.
        open(Edition::CL);
        {
            // Edits the list file directly and commits it, outside the saver, to stand in for a
            // hand-edited or foreign list.
            model::ListAndTableUpdate update(profile, list);
            const pugi::xml_node nugget = update.list().findByEntryId(ids.at(ClassicResource));
            xml::setAttributeAt(nugget, 2, "B");
            xml::setAttributeAt(nugget, 3, c.saved);
            xml::setText(nugget.child("rolloverstringid"), c.rolloverId);
            xml::setText(nugget.child("applystringid"), c.applyId);
            update.commit();
        }
        const model::StringTable before = stringTable();
        const long long n = lastStringId(before);

        editing::SaveOutcome outcome;
        // The save must not throw even when an id names no string in the table.
        ASSERT_NO_THROW(outcome = save(loadedRequest(ClassicResource)));
        EXPECT_TRUE(outcome.saved);
        const model::StringTable table = stringTable();
        EXPECT_EQ(lastStringId(table), n + 2);
        EXPECT_EQ(table.text(n + 1), "Ein Schatz für Schatz 1");
        EXPECT_EQ(table.text(n + 2), "%1s hat Schatz 1 gefunden");
        // 29435 and 29436 are the ids the cases give as the game's own; their texts must be the
        // same bytes as before the save.
        for (long long gameId : {29435LL, 29436LL})
            EXPECT_EQ(table.text(gameId), before.text(gameId)) << gameId;
        const Saved saved = savedAt(ClassicResource);
        EXPECT_EQ(xml::childText(saved.nugget, "rolloverstringid"), std::to_string(n + 1));
        EXPECT_EQ(xml::childText(saved.nugget, "applystringid"), std::to_string(n + 2));
        EXPECT_EQ(xml::attributeText(saved.nugget, 3), "true");

        // From now on the pair is its own and is rewritten in place.
        save(loadedRequest(ClassicResource));
        // A second save of the same treasure now finds its own pair and rewrites it, so the last
        // id stays n + 2.
        EXPECT_EQ(lastStringId(stringTable()), n + 2);
    }
}

// With an empty sentence key the first save appends a pair; the second save must rewrite that
// pair, and keys "" and "X" must both be written to attribute 2.
TEST_F(NuggetSaverTest, TechnologyTreasureWithoutKeyKeepsItsOwnPairAcrossSaves)
{
    open(Edition::AD);
    editing::SaveRequest request = loadedRequest(AsianTech);
    // The empty key is written back as attribute 2, checked below.
    request.sentenceKey = "";
    save(request);
    const long long n = lastStringId(stringTable());

    request.values.rolloverText = "Zweiter Text";
    save(request);

    const model::StringTable table = stringTable();
    // Had the second save appended, the last id would be n + 2.
    EXPECT_EQ(lastStringId(table), n) << "no second pair is left behind in the game's table";
    EXPECT_EQ(table.text(n - 1), "Zweiter Text");
    const Saved saved = savedAt(AsianTech);
    EXPECT_EQ(xml::childText(saved.nugget, "rolloverstringid"), std::to_string(n - 1));
    EXPECT_EQ(xml::childText(saved.nugget, "applystringid"), std::to_string(n));
    EXPECT_EQ(xml::attributeText(saved.nugget, 2), "");

    // Two saves with key "X" in a row check that this key, too, keeps the pair: the last id must
    // still be n.
    request.sentenceKey = "X";
    save(request);
    save(request);
    EXPECT_EQ(lastStringId(stringTable()), n) << "with the no-information key the pair is kept too";
    EXPECT_EQ(xml::attributeText(savedAt(AsianTech).nugget, 2), "X");
}

// Only the apply text is rewritten: the rollover text keeps "[Spieler]", while each spelling of
// the marker in the apply text, whatever its letter case, becomes %1s.
TEST_F(NuggetSaverTest, EveryPlayerMarkerOfTheApplyTextBecomesThePlaceholder)
{
    open(Edition::CL);
    editing::SaveRequest request = loadedRequest(ClassicResource);
    request.values.rolloverText = "[Spieler] bleibt";
    request.values.applyText = "[Spieler] und [SPIELER] und [spieler]";
    save(request);
    const model::StringTable table = stringTable();
    const long long n = lastStringId(table);
    EXPECT_EQ(table.text(n - 1), "[Spieler] bleibt");
    EXPECT_EQ(table.text(n), "%1s und %1s und %1s");
}

// Map types and guardians are rewritten where they stand: a treasure keeps the order its file
// gives its elements, and an identifier the player kept keeps its spelling.
TEST_F(NuggetSaverTest, RewrittenElementsStayWhereTheyStood)
{
    // The display names are turned into the list's identifiers: "Neu England" becomes newEngland
    // and "B.Gewehrschütze" becomes OutlawRifleman, and a repeated guardian is written twice.
    open(Edition::CL);
    editing::SaveRequest request = loadedRequest(ClassicResource);
    request.values.name = "Biber am Fluss";
    request.values.pictureName = "NuggetWolfWagon";
    request.values.difficulty = 3;
    request.values.mapTypes = {"Yukon", "Neu England"};
    request.values.guardians = {"B.Gewehrschütze", "Kojote", "B.Gewehrschütze"};
    save(request);

    const Saved saved = savedAt(ClassicResource);
    // Two maptype and three guardian elements stand where the old ones stood, between amount and
    // difficulty, not at the end of the treasure.
    EXPECT_EQ(childNames(saved.nugget),
              (std::vector<std::string>{"name", "type", "nuggetunit", "rolloverstringid", "applystringid",
                                        "resource", "amount", "maptype", "maptype", "guardian", "guardian",
                                        "guardian", "difficulty", "mainid"}));
    EXPECT_EQ(xml::childText(saved.nugget, "name"), "Biber am Fluss");
    EXPECT_EQ(xml::childText(saved.nugget, "nuggetunit"), "NuggetWolfWagon");
    EXPECT_EQ(xml::childText(saved.nugget, "difficulty"), "3");
    // Identifiers are written in the letter case the list uses, lower camel case here.
    EXPECT_EQ(childTexts(saved.nugget, "maptype"), (std::vector<std::string>{"yukon", "newEngland"}));
    EXPECT_EQ(childTexts(saved.nugget, "guardian"),
              (std::vector<std::string>{"OutlawRifleman", "Coyote", "OutlawRifleman"}));
}

// "Niemand" and "Gespenst" are not in the catalogue and are dropped, while "Kojote" is kept as
// Coyote. An empty resource name leaves the stored resource in place, and an unknown convert unit
// leaves each convertunit's unit as it was.
TEST_F(NuggetSaverTest, NamesThatACatalogueLacksAreLeftOutOrLeftAsTheyWere)
{
    open(Edition::CL);
    editing::SaveRequest request = loadedRequest(ClassicResource);
    request.values.guardians = {"Niemand", "Kojote"};
    request.values.animatedGuardians = {"Gespenst"};
    request.values.resources = {""};
    save(request);
    const Saved saved = savedAt(ClassicResource);
    EXPECT_EQ(childTexts(saved.nugget, "guardian"), std::vector<std::string>{"Coyote"});
    EXPECT_TRUE(childTexts(saved.nugget, "guardianunit").empty());
    EXPECT_EQ(xml::childText(saved.nugget, "resource"), "wood") << "an unknown resource keeps the stored one";

    // This treasure holds two convertunit elements; each must keep Settler.
    editing::SaveRequest convert = loadedRequest(ClassicKidnapBrit);
    convert.values.convertUnits = {"Unbekannter"};
    save(convert);
    const Saved kidnap = savedAt(ClassicKidnapBrit);
    for (pugi::xml_node unit : kidnap.nugget.children("convertunit"))
        EXPECT_EQ(xml::childText(unit, "unit"), "Settler");
}

// An empty guardian list removes each guardian element instead of keeping the stored ones.
TEST_F(NuggetSaverTest, RemovingEveryGuardianLeavesNone)
{
    open(Edition::CL);
    editing::SaveRequest request = loadedRequest(ClassicResource);
    request.values.guardians.clear();
    save(request);
    EXPECT_FALSE(savedAt(ClassicResource).nugget.child("guardian"));
}

TEST_F(NuggetSaverTest, AddedAnimatedGuardiansAreBuiltFromTheCatalogueAndTheFixedOneStays)
{
    open(Edition::CL);
    // The fixed guardianunit, captured before the save, must come back with the same bytes.
    const std::string fixedBefore = printed(savedAt(ClassicWolfTree).nugget.child("guardianunit"));
    editing::SaveRequest request = loadedRequest(ClassicWolfTree);
    // The loaded request shows the four stored animated Coyotes as "Kojote"; one "B.Musketier" is
    // added to them.
    ASSERT_EQ(request.values.animatedGuardians, std::vector<std::string>(4, "Kojote"));
    request.values.animatedGuardians.push_back("B.Musketier");
    // Queued draws pick the bone letter of each generic attach point: 0, 1, 4 and 5 give
    // bone_nuggetA, B, E and F.
    random = savingtest::QueuedRandom{0, 1, 4, 5};
    save(request);

    const Saved saved = savedAt(ClassicWolfTree);
    std::vector<pugi::xml_node> guardians;
    for (pugi::xml_node guardian : saved.nugget.children("guardianunit"))
        guardians.push_back(guardian);
    ASSERT_EQ(guardians.size(), 6u);
    EXPECT_EQ(printed(guardians[0]), fixedBefore);
    // Bones expected for guardians 1 to 4, matching the queued draws in order.
    const char* const attach[] = {"bone_nuggetA", "bone_nuggetB", "bone_nuggetE", "bone_nuggetF"};
    for (std::size_t i = 0; i < 4; ++i) {
        const pugi::xml_node added = guardians[i + 1];
        // Each added guardianunit is built from the catalogue: four children in a fixed order,
        // with the Coyote's idle and exit animations.
        EXPECT_EQ(xml::attributeText(added, 0), "false");
        EXPECT_EQ(childNames(added),
                  (std::vector<std::string>{"unit", "idleanim", "exitanim", "attachdummy"}));
        EXPECT_EQ(xml::childText(added, "unit"), "Coyote");
        EXPECT_EQ(xml::childText(added, "idleanim"), "Wolf_Wagon_WolfA_Idle");
        EXPECT_EQ(xml::childText(added, "exitanim"), "Wolf_Wagon_WolfA_Exit");
        EXPECT_EQ(xml::childText(added, "attachdummy"), attach[i]);
    }
    // The musketeer's catalogue entry has its own attach point, bone_outlaw_C, so it takes no
    // draw.
    EXPECT_EQ(xml::childText(guardians[5], "unit"), "OutlawMusketeer");
    EXPECT_EQ(xml::childText(guardians[5], "attachdummy"), "bone_outlaw_C");
    // Four draws, each asked to choose among six letters, one for each Coyote; the musketeer adds
    // none.
    EXPECT_EQ(random.askedCounts(), std::vector<int>(4, 6)) << "one draw from six letters per generic bone";
    // Added guardians are appended after the treasure's other elements.
    EXPECT_EQ(childNames(saved.nugget).back(), "guardianunit");
}

// An animation the catalogue leaves empty is written in the one form every later save writes too,
// so a treasure nobody touched keeps its bytes from save to save.
TEST_F(NuggetSaverTest, EmptyAnimationsKeepOneFormFromSaveToSave)
{
    // The catalogue leaves animations empty for these two guardians; the test checks that empty
    // elements are written self-closed.
    open(Edition::AD);
    // The treasure as the list file holds it, byte for byte.
    const auto writtenTreasure = [this] {
        // Takes the bytes of the first file fileBytes returns and slices from the treasure's id
        // attribute up to its closing tag.
        const std::string bytes = fileBytes().front();
        const std::size_t begin = bytes.find("id=\"" + ids.at(0) + "\"");
        EXPECT_NE(begin, std::string::npos);
        return bytes.substr(begin, bytes.find("</nugget>", begin) - begin);
    };
    editing::SaveRequest request = loadedRequest(0);
    request.values.animatedGuardians = {"Mongolischer Reiter", "Alligator"};
    save(request);
    const std::string first = writtenTreasure();
    EXPECT_NE(first.find("<exitanim/>"), std::string::npos) << first;
    EXPECT_NE(first.find("<idleanim/>"), std::string::npos) << first;
    EXPECT_EQ(first.find("></exitanim>"), std::string::npos) << first;
    EXPECT_EQ(first.find("></idleanim>"), std::string::npos) << first;

    // Saving two other treasures rewrites the list; this treasure's bytes must stay the same.
    save(loadedRequest(1));
    save(loadedRequest(2));
    EXPECT_EQ(writtenTreasure(), first) << "another treasure's save leaves this one as it was";
    save(request);
    EXPECT_EQ(writtenTreasure(), first) << "saving it again writes the same";
}

// Each case changes one value and checks the element it is written to. Worked example: a hit point
// bonus of 15 becomes the factor 1.15, and 100 becomes 2. For the speed treasure the target group
// stays Hero even when Kavallerie is asked for.
TEST_F(NuggetSaverTest, TypeValuesAreWrittenAsIdentifiersAndFactors)
{
    open(Edition::CL);
    struct Case {
        std::size_t index;
        void (*change)(editing::EditorValues&);
        const char* element;
        std::vector<std::string> expected;
    };
    const Case cases[] = {
        {ClassicHitPoints, [](editing::EditorValues& v) { v.targetAmount = 15; }, "amount", {"1.15"}},
        {ClassicHitPoints,
         [](editing::EditorValues& v) { v.targetGroups = {"Kavallerie"}; },
         "targettype",
         {"AbstractCavalry"}},
        {ClassicHitPoints, [](editing::EditorValues& v) { v.targetAmount = 100; }, "amount", {"2"}},
        {ClassicSpeed, [](editing::EditorValues& v) { v.targetAmount = 25; }, "amount", {"1.25"}},
        {ClassicSpeed,
         [](editing::EditorValues& v) { v.targetGroups = {"Kavallerie"}; },
         "targettype",
         {"Hero"}},
        {ClassicResource, [](editing::EditorValues& v) { v.resources = {"Goldmünzen"}; }, "resource", {"Gold"}},
        {ClassicResource, [](editing::EditorValues& v) { v.resourceAmount = 2500; }, "amount", {"2500"}},
        {ClassicKidnapBrit,
         [](editing::EditorValues& v) { v.convertUnits = {"Coureur de Bois"}; },
         "convertunit",
         {"Coureur", "Coureur"}},
        {ClassicSpawn,
         [](editing::EditorValues& v) {
             // "Niemand" has no catalogue entry and is left out, so only two unittype elements are
             // expected.
             v.spawnUnits = {"Plänkler", "Niemand", "Außenpostenwagen"};
         },
         "unittype",
         {"Skirmisher", "OutpostWagon"}},
        {ClassicSpawn, [](editing::EditorValues& v) { v.spawnAmount = 7; }, "amount", {"7"}},
    };
    for (const Case& c : cases) {
        editing::SaveRequest request = loadedRequest(c.index);
        c.change(request.values);
        save(request);
        const Saved saved = savedAt(c.index);
        std::vector<std::string> texts = childTexts(saved.nugget, c.element);
        // Convert units are checked through the unit child of each convertunit element, not
        // through the element's own text.
        if (std::string(c.element) == "convertunit") {
            texts.clear();
            for (pugi::xml_node convert : saved.nugget.children("convertunit"))
                texts.push_back(xml::childText(convert, "unit"));
        }
        EXPECT_EQ(texts, c.expected) << "treasure " << c.index << ", element " << c.element;
    }
    const Saved spawn = savedAt(ClassicSpawn);
    const std::vector<std::string> names = childNames(spawn.nugget);
    const auto firstUnit = std::find(names.begin(), names.end(), "unittype");
    // The position of the first unittype is checked before three names are read from it.
    ASSERT_LT(std::distance(firstUnit, names.end()), static_cast<std::ptrdiff_t>(names.size()));
    // The two spawned units are followed by amount, so the rewritten units fill the place where
    // the first unit stood.
    EXPECT_EQ(std::vector<std::string>(firstUnit, firstUnit + 3), (std::vector<std::string>{"unittype", "unittype", "amount"}))
        << "spawned units stay where the first one stood";
    const Saved kidnap = savedAt(ClassicKidnapBrit);
    // The first convertunit keeps its idle animation after its unit changes.
    EXPECT_EQ(xml::childText(kidnap.nugget.child("convertunit"), "idleanim"), "Kidnap_HostageA_Idle");
}

// The percentage becomes a factor in each Effect's amount: a cost decrease of 19 gives 1 - 0.19 =
// 0.81, and a hit point increase of 15 gives 1.15.
TEST_F(NuggetSaverTest, TechnologyPercentageGoesIntoEveryAmountOfItsEffects)
{
    open(Edition::AD);
    struct Case {
        const char* german;
        double percent;
        const char* techName;
        std::vector<std::string> amounts;
    };
    const Case cases[] = {
        {"Münzkosten senken", 19, "NuggetCoinCostDown", {"0.81", "0.81"}},
        {"Kavallerie-LP erhöhen", 15, "NuggetCavHitPointsUp", {"1.15"}},
    };
    for (const Case& c : cases) {
        editing::SaveRequest request = loadedRequest(AsianTech);
        request.values.techs = {c.german};
        request.values.techAmount = c.percent;
        save(request);
        EXPECT_EQ(effectAmounts(profile.TechTreePath, c.techName), c.amounts) << c.german;
        EXPECT_EQ(xml::childText(savedAt(AsianTech).nugget, "tech"), c.techName);
    }
    // NuggetFoodCostDown was not chosen, so its factors stay 0.90.
    EXPECT_EQ(effectAmounts(profile.TechTreePath, "NuggetFoodCostDown"),
              (std::vector<std::string>{"0.90", "0.90"}))
        << "other technologies keep their factors";
}

// Schatzkarte takes no percentage, so techAmount 50 is ignored, the tech tree's bytes stay the
// same and only the tech identifier, ypTreasureMap, is written.
TEST_F(NuggetSaverTest, TechnologyWithoutPercentageLeavesTheTechTreeAlone)
{
    open(Edition::AD);
    const std::string treeBefore = savingtest::readBytes(profile.TechTreePath);
    editing::SaveRequest request = loadedRequest(AsianTech);
    request.values.techs = {"Schatzkarte"};
    request.values.techAmount = 50;
    save(request);
    EXPECT_EQ(savingtest::readBytes(profile.TechTreePath), treeBefore);
    EXPECT_EQ(xml::childText(savedAt(AsianTech).nugget, "tech"), "ypTreasureMap");
}

// The page shows 4; the file keeps its 7 until the player changes the difficulty.
TEST_F(NuggetSaverTest, DifficultyAboveTheRangeStaysUntilChanged)
{
    open(Edition::AD);
    ASSERT_EQ(xml::childText(savedAt(AsianDifficultySeven).nugget, "difficulty"), "7");
    editing::SaveRequest request = loadedRequest(AsianDifficultySeven);
    // The request shows 4 for the stored 7.
    EXPECT_EQ(request.values.difficulty, 4);
    save(request);
    // Saving the unchanged 4 keeps the stored 7.
    EXPECT_EQ(xml::childText(savedAt(AsianDifficultySeven).nugget, "difficulty"), "7");
    request.values.difficulty = 2;
    save(request);
    // A chosen value replaces the stored 7.
    EXPECT_EQ(xml::childText(savedAt(AsianDifficultySeven).nugget, "difficulty"), "2");
}

// A name of blanks only is replaced by the stored name, both in the outcome and in the list.
TEST_F(NuggetSaverTest, BlankNameTakesTheStoredNameBack)
{
    open(Edition::CL);
    editing::SaveRequest request = loadedRequest(ClassicResource);
    request.values.name = " \t ";
    const editing::SaveOutcome outcome = save(request);
    EXPECT_TRUE(outcome.saved);
    EXPECT_EQ(outcome.name, "Schatz 1");
    EXPECT_EQ(xml::childText(savedAt(ClassicResource).nugget, "name"), "Schatz 1");
}

// Names with a hyphen, an apostrophe or an accented letter are refused, while German umlauts, ß,
// digits and a leading space are allowed. outcome.name gives back the requested name in each case.
TEST_F(NuggetSaverTest, NameCheckRefusesBeforeAnyFileIsWritten)
{
    open(Edition::AD);
    const struct {
        const char* name;
        bool allowed;
    } cases[] = {
        {"Schatz-1", false},
        {"Schatz's", false},
        {"Café", false},
        {" Größter Schatz 12 äöüÄÖÜß", true},
    };
    for (const auto& c : cases) {
        // Each case compares all files with their bytes just before it, so an allowed earlier case
        // does not hide a write by a refused one.
        const std::vector<std::string> before = fileBytes();
        editing::SaveRequest request = loadedRequest(AsianTech);
        request.values.name = c.name;
        request.values.techs = {"Münzkosten senken"};
        request.values.techAmount = 33;
        const editing::SaveOutcome outcome = save(request);
        EXPECT_EQ(outcome.saved, c.allowed) << c.name;
        EXPECT_EQ(outcome.name, c.name);
        if (c.allowed)
            EXPECT_NE(fileBytes(), before) << c.name;
        else
            EXPECT_EQ(fileBytes(), before) << c.name << ": a refused name writes nothing, not even the texts";
    }
}

TEST_F(NuggetSaverTest, UnknownMapIdentifierAndResourceGoBackAsTheyWere)
{
    open(Edition::CL);
    std::string text = savingtest::readBytes(list);
    const std::size_t first = text.find("<maptype>newEngland</maptype>");
    // 29 and 25 are the exact lengths of the two found strings, so each whole element is replaced.
    text.replace(first, 29, "<maptype>myOwnMap</maptype>");
    text.replace(text.find("<resource>wood</resource>"), 25, "<resource>Coin</resource>");
    savingtest::writeBytes(list, text);

    save(loadedRequest(ClassicResource));
    const Saved saved = savedAt(ClassicResource);
    // Neither identifier is in the catalogues, yet a save of the values as loaded writes both back
    // unchanged.
    EXPECT_EQ(childTexts(saved.nugget, "maptype"), std::vector<std::string>{"myOwnMap"});
    EXPECT_EQ(xml::childText(saved.nugget, "resource"), "Coin");
}

// A save writes the lines of its treasure alone: every other byte of the list stays, and the map
// types it adds go on lines of their own, indented like the treasure's other elements, with the
// list's CR LF.
TEST_F(NuggetSaverTest, ASaveChangesTheTreasuresLinesAloneAndIndentsNewOnesLikeTheirNeighbours)
{
    // Four map types replace one, so new lines are inserted and must copy the treasure's
    // indentation and line ends.
    open(Edition::AD);
    const std::string before = savingtest::readBytes(list);
    editing::SaveRequest request = loadedRequest(0);
    request.values.mapTypes = {"Japan", "Yukon", "Texas", "Sonora"};
    save(request);
    const std::string bytes = savingtest::readBytes(list);

    const auto firstTreasure = [](const std::string& text) {
        // Starts at the beginning of the line holding the first treasure, so its indentation
        // belongs to the treasure's slice, and ends just after its closing tag.
        const std::size_t begin = text.rfind('\n', text.find("<nugget ")) + 1;
        return std::make_pair(begin, text.find("</nugget>", begin) + std::string("</nugget>").size());
    };
    const auto [beginBefore, endBefore] = firstTreasure(before);
    const auto [begin, end] = firstTreasure(bytes);
    // Bytes before and after the treasure must equal those of the file before the save.
    EXPECT_EQ(bytes.substr(0, begin), before.substr(0, beginBefore));
    EXPECT_EQ(bytes.substr(end), before.substr(endBefore));

    const std::string treasure = bytes.substr(begin, end - begin);
    const std::size_t name = treasure.find("<name>");
    // The indentation is the text between the line break before <name> and <name>.
    const std::string indent =
        treasure.substr(treasure.rfind('\n', name) + 1, name - treasure.rfind('\n', name) - 1);
    ASSERT_FALSE(indent.empty());
    EXPECT_NE(treasure.find("\r\n" + indent + "<maptype>japan</maptype>\r\n" + indent +
                            "<maptype>yukon</maptype>\r\n" + indent + "<maptype>texas</maptype>\r\n" +
                            indent + "<maptype>sonora</maptype>\r\n"),
              std::string::npos)
        << treasure;
    std::istringstream lines(bytes);
    std::string line;
    int count = 0;
    // getline splits on LF only, so each line must keep its CR, and after leading tabs it must
    // start with a tag.
    while (std::getline(lines, line)) {
        ++count;
        ASSERT_FALSE(line.empty()) << "line " << count;
        EXPECT_EQ(line.back(), '\r') << "line " << count;
        const std::size_t start = line.find_first_not_of('\t');
        EXPECT_EQ(line[start], '<') << "line " << count << ": one element per line, indented by tabs";
    }
}

// An entry id that names no treasure makes the save throw ModelError, and no file changes.
TEST_F(NuggetSaverTest, TreasureThatIsNotInTheListIsNotSaved)
{
    open(Edition::CL);
    const std::vector<std::string> before = fileBytes();
    editing::SaveRequest request = loadedRequest(0);
    request.entryId = "12345";
    EXPECT_THROW(save(request), model::ModelError);
    EXPECT_EQ(fileBytes(), before);
}

TEST_F(NuggetSaverTest, AWriteThatFailsLeavesEveryFileAsItWas)
{
    open(Edition::AD);
    // The write of each of the three files is made to fail in turn; the error must name that file,
    // and the files the save had already written must be put back.
    for (const fs::path& failing : {profile.TechTreePath, profile.StringTablePath, list}) {
        const std::vector<std::string> before = fileBytes();
        editing::SaveRequest request = loadedRequest(AsianTech);
        request.values.techs = {"Münzkosten senken"};
        request.values.techAmount = 42;
        savingtest::FailingActions actions;
        actions.failOn = failing;
        try {
            save(request);
            ADD_FAILURE() << "no error for " << failing;
        } catch (const model::ModelError& error) {
            EXPECT_NE(std::string(error.what()).find(failing.string()), std::string::npos) << error.what();
        }
        EXPECT_EQ(fileBytes(), before) << "failing on " << failing;
    }
}

TEST_F(NuggetSaverTest, AFileThatCannotBeReadStopsTheSaveWithItsName)
{
    open(Edition::CL);
    const std::string listBefore = savingtest::readBytes(list);
    // Renames the string table away and puts a directory with its name in its place, so reading
    // the table fails.
    fs::rename(profile.StringTablePath, profile.StringTablePath.string() + ".weg");
    fs::create_directory(profile.StringTablePath);
    try {
        save(loadedRequest(0));
        ADD_FAILURE() << "no error";
    } catch (const model::ModelError& error) {
        const std::string message = error.what();
        EXPECT_NE(message.find(profile.StringTablePath.string()), std::string::npos) << message;
        // The message names both the path and the German word for the string table.
        EXPECT_NE(message.find("Stringtabelle"), std::string::npos) << message;
    }
    EXPECT_EQ(savingtest::readBytes(list), listBefore);
}

// One saver gathers three requests and writes only on commit: first the string table, then the own
// string record, then the list. The refused request takes no ids, so treasure 0 gets n+1 and n+2,
// and treasure 2 gets n+3 and n+4.
TEST_F(NuggetSaverTest, ManySavesShareOneWriteOfEachFile)
{
    open(Edition::CL);
    const long long n = lastStringId(stringTable());
    // Created before the saver, so it records each file the commit writes.
    savingtest::FailingActions actions;
    editing::NuggetSaver saver(profile, list, random);
    editing::SaveRequest refused = loadedRequest(1);
    // The hyphen makes this name one the saver refuses.
    refused.values.name = "Schatz-2";
    EXPECT_TRUE(saver.SaveEditedNugget(loadedRequest(0)).saved);
    EXPECT_FALSE(saver.SaveEditedNugget(refused).saved);
    EXPECT_TRUE(saver.SaveEditedNugget(loadedRequest(2)).saved);
    EXPECT_TRUE(actions.written.empty()) << "nothing is written before the commit";
    saver.commit();

    EXPECT_EQ(actions.written, (std::vector<fs::path>{profile.StringTablePath,
                                                      model::OwnStringRecord::PathIn(profile.WorkFolder), list}));
    EXPECT_EQ(lastStringId(stringTable()), n + 4);
    EXPECT_EQ(xml::childText(savedAt(0).nugget, "rolloverstringid"), std::to_string(n + 1));
    EXPECT_EQ(xml::childText(savedAt(2).nugget, "rolloverstringid"), std::to_string(n + 3));
    EXPECT_EQ(xml::attributeText(savedAt(1).nugget, 3), "false") << "the refused treasure stays unsaved";
}

// Saving each treasure exactly as loaded must leave every listed element's texts as they were.
TEST_F(NuggetSaverTest, SavingWhatWasLoadedChangesOnlyStringsKeysAndMarks)
{
    open(Edition::WC);
    const model::NuggetListDocument before = listDocument();
    for (std::size_t index = 0; index < ids.size(); ++index)
        save(loadedRequest(index));
    const model::NuggetListDocument after = listDocument();
    // Every value shown and saved unchanged comes back unchanged, map types in their letter case.
    for (std::size_t index = 0; index < ids.size(); ++index) {
        const pugi::xml_node old = before.findByEntryId(ids[index]);
        const pugi::xml_node saved = after.findByEntryId(ids[index]);
        for (const char* element : {"name", "type", "nuggetunit", "targettype", "resource", "amount",
                                    "difficulty", "mainid", "unittype", "guardian", "maptype"})
            EXPECT_EQ(childTexts(saved, element), childTexts(old, element))
                << "treasure " << index << " " << element;
    }
}

} // namespace

// A save that writes the game's tech tree or string table is refused while the game runs, with
// nothing written. (The machine's own look at its processes is tested on its own, with programs
// not named like the game, so that no test here is fooled by another one running beside it.)
TEST_F(NuggetSaverTest, NothingOfTheGameIsWrittenWhileItRuns)
{
    open(Edition::AD);
    editing::SaveRequest request = loadedRequest(AsianTech);
    // 37 is changed to 38 and anything else to 37, so the amount always differs from the loaded
    // one and the save has to write the tech tree.
    request.values.techAmount = request.values.techAmount == 37 ? 38 : 37;
    request.values.rolloverText = "Ein neuer Text";
    const std::vector<std::string> before = fileBytes();

    // Stands in for the process check: only the third edition's executable name counts as running.
    profile.isProcessRunning = [](const std::string& executable) { return executable == "age3y.exe"; };
    try {
        save(request);
        ADD_FAILURE() << "written while the game runs";
    } catch (const model::ModelError& error) {
        EXPECT_EQ(std::string(error.what()), model::gameRunsMessage(Edition::AD));
    }
    EXPECT_EQ(fileBytes(), before);

    // With no process reported, the same request is saved.
    profile.isProcessRunning = [](const std::string&) { return false; };
    save(request);
    EXPECT_NE(fileBytes(), before) << "once the game has ended, the save goes through";
}
