// SPDX-License-Identifier: GPL-3.0-or-later
// Installing a list whose treasures came from elsewhere (a mod's list, a friend's, a copy made by
// hand): each keeps every value and gets only texts of its own; a treasure the editor cannot show
// goes as it is; a mod's strings stay byte for byte through every operation.
#include "editing/EditionMapNames.h"
#include "editing/InstallSequence.h"
#include "model/ListComposition.h"
#include "model/ListImport.h"
#include "model/OwnStringRecord.h"
#include "model/TechTreeMerge.h"
#include "model/TreasureType.h"
#include "tests/saving/SaveFixture.h"
#include "tests/support/RealData.h"
#include "xml/Query.h"

#include <gtest/gtest.h>

#include <map>
#include <sstream>

namespace {

namespace fs = std::filesystem;
using model::Edition;

constexpr std::size_t SentenceKeyAttribute = 2;
constexpr std::size_t SavedAttribute = 3;

// A treasure as the game reads it, without its two string ids and the marks of a list's entry.
std::string valuesOf(pugi::xml_node nugget)
{
    pugi::xml_document copy;
    pugi::xml_node node = copy.append_copy(nugget);
    node.remove_attributes();
    node.remove_child("rolloverstringid");
    node.remove_child("applystringid");
    std::ostringstream text;
    node.print(text, "", pugi::format_raw);
    return text.str();
}

std::string printed(pugi::xml_node nugget)
{
    std::ostringstream text;
    nugget.print(text, "", pugi::format_raw);
    return text.str();
}

std::map<std::string, std::string> valuesByEntry(const model::NuggetListDocument& list)
{
    std::map<std::string, std::string> values;
    for (pugi::xml_node nugget : list.nuggets())
        values[model::NuggetListDocument::EntryIdOf(nugget)] = valuesOf(nugget);
    return values;
}

// Every String of the table by id (the first of an id), as the game reads it.
std::map<std::string, std::string> stringTexts(const fs::path& table)
{
    const xml::XmlDocument document = xml::XmlDocument::load(table, xml::Layout::Compact);
    std::map<std::string, std::string> texts;
    for (pugi::xml_node string : document.root().child("Language").children("String"))
        texts.emplace(xml::attributeText(string, 0), string.child_value());
    return texts;
}

// Every string of `before` is in `after` with the same text.
void expectKept(const std::map<std::string, std::string>& before, const std::map<std::string, std::string>& after)
{
    std::size_t lost = 0;
    for (const auto& [id, text] : before) {
        const auto found = after.find(id);
        if (found == after.end() || found->second != text) {
            if (++lost <= 5)
                ADD_FAILURE() << "string " << id << " lost or changed";
        }
    }
    EXPECT_EQ(lost, 0u);
}

class BroughtInTreasureTest : public savingtest::SaveFixture {
protected:
    editing::InstallSequence::Result install()
    {
        loader.emplace(profile);
        editing::InstallSequence sequence(profile, *loader, texts, random, &keptTable);
        int convertUnitCount = 0;
        return sequence.SaveNeverSavedTreasures(list, {}, convertUnitCount, {});
    }

    bool owns(const std::string& listName, pugi::xml_node nugget) const
    {
        const model::OwnStringRecord record = model::OwnStringRecord::load(model::OwnStringRecord::PathIn(profile.WorkFolder));
        const model::StringPair pair{std::stoll(xml::childText(nugget, "rolloverstringid")),
                                     std::stoll(xml::childText(nugget, "applystringid"))};
        return record.owns(model::OwnStringRecord::TableKey(profile.StringTablePath),
                           {profile.EditionCode + "/" + listName, model::NuggetListDocument::EntryIdOf(nugget)}, pair);
    }

    std::optional<editing::NuggetLoader> loader;
    model::InfoTextGenerator texts;
};

TEST_F(BroughtInTreasureTest, InstallingKeepsEveryValueOfATreasureFromElsewhere)
{
    open(Edition::AD);
    // A mod's two strings above the threshold, at the end of the table.
    model::StringTable table = stringTable();
    const model::StringPair mod = table.AllocateNuggetStrings("Mod-Schatz", "%1s fand den Mod-Schatz");
    savingtest::writeBytes(profile.StringTablePath, table.serialize());
    {
        model::NuggetListDocument document = listDocument();
        // Maps of its own, among them maps the program does not know.
        pugi::xml_node other = document.findByEntryId(ids.at(0));
        while (other.remove_child("maptype")) {
        }
        for (const char* map : {"silkRoad1", "Carolina", "scenario"})
            xml::setText(other.insert_child_before("maptype", other.child("difficulty")), map);
        // Saved against the mod's strings, as a list copied by hand is.
        pugi::xml_node copied = document.findByEntryId(ids.at(1));
        xml::setText(copied.child("rolloverstringid"), std::to_string(mod.rolloverId));
        xml::setText(copied.child("applystringid"), std::to_string(mod.applyId));
        xml::setAttributeAt(copied, SentenceKeyAttribute, "1");
        xml::setAttributeAt(copied, SavedAttribute, "true");
        // No type, and a type the program does not know.
        document.findByEntryId(ids.at(2)).remove_child("type");
        xml::setText(document.findByEntryId(ids.at(3)).child("type"), "AdjustWeather");
        document.document().save(list);
    }
    const model::NuggetListDocument before = listDocument();
    const std::map<std::string, std::string> stringsBefore = stringTexts(profile.StringTablePath);

    const editing::InstallSequence::Result result = install();

    ASSERT_TRUE(result.complete);
    const model::NuggetListDocument after = listDocument();
    for (std::size_t index : {0u, 1u}) {
        SCOPED_TRACE(index);
        const pugi::xml_node treasure = after.findByEntryId(ids.at(index));
        EXPECT_EQ(valuesOf(treasure), valuesOf(before.findByEntryId(ids.at(index))));
        EXPECT_EQ(xml::attributeText(treasure, SavedAttribute), "true");
        EXPECT_TRUE(owns("Meine Schaetze", treasure));
        EXPECT_GT(std::stoll(xml::childText(treasure, "rolloverstringid")), mod.applyId);
    }
    for (std::size_t index : {2u, 3u})
        EXPECT_EQ(printed(after.findByEntryId(ids.at(index))), printed(before.findByEntryId(ids.at(index))));
    // The standard treasures as they were copied get every map of the edition.
    EXPECT_EQ(savingtest::childTexts(after.findByEntryId(ids.at(4)), "maptype").size(),
              editing::EditionMapNames(Edition::AD).size());
    expectKept(stringsBefore, stringTexts(profile.StringTablePath));
}

// The real list of a modded game against the real string table as the game's: bringing it in,
// removing a treasure that names the mod's strings, saving, installing, the standard list and
// deleting the list leave every string the program did not make as it was, and every value of
// the list's treasures that the player did not change.
TEST_F(BroughtInTreasureTest, ARealModdedGameKeepsItsStringsAndTheListItsValues)
{
    TROVALIS_REQUIRE_REALDATA(realTable, "stringtabley.xml");
    TROVALIS_REQUIRE_REALDATA(realTree, "techtreey.xml");
    TROVALIS_REQUIRE_REALDATA(realList, "nuggets.xml");
    open(Edition::AD);
    savingtest::writeBytes(profile.StringTablePath, savingtest::readBytes(realTable));
    savingtest::writeBytes(profile.TechTreePath, savingtest::readBytes(realTree));
    model::mergeTechTree(profile.TechTreePath, machine.workFolder() / "nuggets" / "xml" / "AD" / "techtreey.xml");
    const std::map<std::string, std::string> stringsBefore = stringTexts(profile.StringTablePath);

    model::EntryIdSource entryIds;
    model::ListImport::ImportListFile(realList, profile, "Mod", entryIds, model::ExistingListFile::Replace);
    list = profile.ListFile("Mod");
    const std::map<std::string, std::string> valuesBefore = valuesByEntry(listDocument());

    // A treasure that names strings of the mod's, above the threshold.
    std::string modTreasure;
    for (pugi::xml_node nugget : listDocument().nuggets())
        if (std::stoll("0" + xml::childText(nugget, "rolloverstringid")) > profile.OwnStringThreshold)
            modTreasure = model::NuggetListDocument::EntryIdOf(nugget);
    ASSERT_FALSE(modTreasure.empty());
    model::ListComposition(profile, "Mod", entryIds).RemoveNuggetsFromList(model::TransferMode::One, modTreasure);
    expectKept(stringsBefore, stringTexts(profile.StringTablePath));

    savingtest::SaveRequest request = loadedRequest(0);
    request.values.difficulty += 1;
    ASSERT_TRUE(save(request).saved);
    const std::string edited = request.entryId;

    ASSERT_TRUE(install().complete);
    loader.emplace(profile);
    editing::InstallSequence(profile, *loader, texts, random, &keptTable).CopyListIntoGame(list);
    expectKept(stringsBefore, stringTexts(profile.StringTablePath));
    const model::NuggetListDocument installed = listDocument();
    std::size_t withOwnTexts = 0;
    for (const auto& [entry, values] : valuesByEntry(installed)) {
        if (entry == edited)
            continue;
        SCOPED_TRACE(entry);
        EXPECT_EQ(values, valuesBefore.at(entry));
        const pugi::xml_node treasure = installed.findByEntryId(entry);
        if (model::ParseTreasureType(xml::childText(treasure, "type")))
            withOwnTexts += owns("Mod", treasure) ? 1 : 0;
    }
    EXPECT_GT(withOwnTexts, 300u);

    editing::InstallSequence::UseStandardList(profile.InstalledListPath, {}, profile.CommitJournalPath, {});
    model::ListComposition::DeleteListFile(profile, "Mod");
    EXPECT_EQ(stringTexts(profile.StringTablePath), stringsBefore) << "every string the program made is gone";
}

} // namespace
