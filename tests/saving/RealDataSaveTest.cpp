// SPDX-License-Identifier: GPL-3.0-or-later
#include "editing/InstallSequence.h"
#include "model/ListImport.h"
#include "model/StringTable.h"
#include "model/TechTreeMerge.h"
#include "platform/Files.h"
#include "tests/saving/SaveFixture.h"
#include "tests/support/RealData.h"
#include "xml/Query.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <iostream>
#include <map>
#include <regex>
#include <set>

namespace {

namespace fs = std::filesystem;

constexpr std::size_t AsianTech = 10; // Schatz 11, a GiveTech treasure

std::map<std::string, std::string> stringTexts(const fs::path& table)
{
    const xml::XmlDocument document = xml::XmlDocument::load(table, xml::Layout::Compact);
    std::map<std::string, std::string> texts;
    for (pugi::xml_node string : document.root().child("Language").children("String"))
        texts[xml::attributeText(string, 0)] = string.child_value();
    return texts;
}

// Every Effect's attributes of every technology, keyed by the technology's name.
std::map<std::string, std::vector<std::string>> effectAttributes(const fs::path& tree)
{
    const xml::XmlDocument document = xml::XmlDocument::load(tree, xml::Layout::Compact);
    std::map<std::string, std::vector<std::string>> effects;
    for (pugi::xml_node tech : document.root().children("Tech"))
        for (pugi::xml_node effect : tech.child("Effects").children("Effect"))
            for (pugi::xml_attribute attribute : effect.attributes())
                effects[tech.attribute("name").value()].push_back(std::string(attribute.name()) + "=" +
                                                                  attribute.value());
    return effects;
}

class RealDataSaveTest : public savingtest::SaveFixture {};

// The game's own files at their real size: a save adds the treasure's two texts and changes the
// amounts of its technology, and nothing else that the game reads.
TEST_F(RealDataSaveTest, SavingAgainstTheRealTableAndTreeChangesOnlyWhatTheTreasureOwns)
{
    TROVALIS_REQUIRE_REALDATA(realTable, "stringtabley.xml");
    TROVALIS_REQUIRE_REALDATA(realTree, "techtreey.xml");
    open(model::Edition::AD);
    fs::copy_file(realTable, profile.StringTablePath, fs::copy_options::overwrite_existing);
    fs::copy_file(realTree, profile.TechTreePath, fs::copy_options::overwrite_existing);
    fs::permissions(profile.StringTablePath, fs::perms::owner_write, fs::perm_options::add);
    fs::permissions(profile.TechTreePath, fs::perms::owner_write, fs::perm_options::add);
    model::mergeTechTree(profile.TechTreePath,
                         machine.workFolder() / "nuggets" / "xml" / "AD" / "techtreey.xml");
    const std::map<std::string, std::string> textsBefore = stringTexts(profile.StringTablePath);
    const auto effectsBefore = effectAttributes(profile.TechTreePath);

    savingtest::SaveRequest request = loadedRequest(AsianTech);
    request.values.techs = {"Münzkosten senken"};
    request.values.techAmount = 19;
    save(request);

    std::map<std::string, std::string> textsAfter = stringTexts(profile.StringTablePath);
    EXPECT_EQ(textsAfter["780920"], request.values.rolloverText) << "the pair follows the last id, 780919";
    EXPECT_EQ(textsAfter["780921"], "%1s hat Schatz 11 gefunden");
    textsAfter.erase("780920");
    textsAfter.erase("780921");
    EXPECT_EQ(textsAfter, textsBefore);

    auto effectsAfter = effectAttributes(profile.TechTreePath);
    for (const std::string& attribute : effectsAfter["NuggetCoinCostDown"]) {
        if (attribute.rfind("amount=", 0) == 0) {
            EXPECT_EQ(attribute, "amount=0.81");
        }
    }
    effectsAfter.erase("NuggetCoinCostDown");
    auto expected = effectsBefore;
    expected.erase("NuggetCoinCostDown");
    EXPECT_EQ(effectsAfter, expected);
}

std::vector<std::string> linesOf(const std::string& bytes)
{
    std::vector<std::string> lines;
    std::size_t start = 0;
    for (std::size_t end; (end = bytes.find('\n', start)) != std::string::npos; start = end + 1)
        lines.push_back(bytes.substr(start, end + 1 - start));
    if (start < bytes.size())
        lines.push_back(bytes.substr(start));
    return lines;
}

std::string trimmed(const std::string& line)
{
    const std::size_t first = line.find_first_not_of(" \t\r\n");
    const std::size_t last = line.find_last_not_of(" \t\r\n");
    return first == std::string::npos ? "" : line.substr(first, last - first + 1);
}

// The lines of `after` that `before` lacks and the lines of `before` that `after` lacks (each line
// counted as often as it occurs), except those `allowed` says the program may add or change.
long otherChangedLines(const std::string& before, const std::string& after,
                       const std::function<bool(const std::string&)>& allowed)
{
    std::map<std::string, long> count;
    for (const std::string& line : linesOf(before))
        ++count[line];
    for (const std::string& line : linesOf(after))
        --count[line];
    long other = 0;
    for (const auto& [line, balance] : count) {
        if (balance != 0 && !allowed(line)) {
            other += balance > 0 ? balance : -balance;
            if (other <= 5)
                std::cout << "[ realdata diff ] " << (balance > 0 ? "- " : "+ ") << line;
        }
    }
    return other;
}

// The real list of a mod put into the list folder, given its entry ids as opening it does, and one
// treasure saved with one value changed: line by line, the file differs from the mod's in the
// treasures' start tags (the ids) and in the lines of that treasure that the save wrote (the
// value, its two new string ids, its start tag) alone.
TEST_F(RealDataSaveTest, SavingOneTreasureOfTheRealListChangesItsLinesAndTheEntryIdsAlone)
{
    TROVALIS_REQUIRE_REALDATA(realList, "nuggets.xml");
    open(model::Edition::AD);
    const std::string before = savingtest::readBytes(realList);
    list = profile.ListFile("Mod");
    savingtest::writeBytes(list, before);
    model::EntryIdSource entryIds;
    ASSERT_TRUE(model::ListImport::CompleteEntryIds(list, model::Edition::AD, entryIds));

    savingtest::SaveRequest request = loadedRequest(0);
    ASSERT_EQ(request.values.difficulty, 2) << "the first treasure of the real list, Blueberries";
    request.values.difficulty = 3;
    ASSERT_TRUE(save(request).saved);

    const std::vector<std::string> linesBefore = linesOf(before);
    const std::vector<std::string> linesAfter = linesOf(savingtest::readBytes(list));
    ASSERT_EQ(linesAfter.size(), linesBefore.size());
    const std::string bareStartTag = "\t\t<nugget>\r\n";
    const std::regex startTagWithId(R"re(\t\t<nugget org="false" id="\d+" str="" sec="false">\r\n)re");
    const std::size_t first =
        std::find(linesBefore.begin(), linesBefore.end(), bareStartTag) - linesBefore.begin();
    const std::size_t last =
        std::find(linesBefore.begin() + first, linesBefore.end(), "\t\t</nugget>\r\n") - linesBefore.begin();
    std::vector<std::string> changedInTheTreasure;
    long otherLines = 0;
    for (std::size_t index = 0; index < linesBefore.size(); ++index) {
        const std::string& was = linesBefore[index];
        const std::string& is = linesAfter[index];
        if (was == is)
            continue;
        if (index >= first && index <= last)
            changedInTheTreasure.push_back(trimmed(was) + " -> " + trimmed(is));
        else if (was != bareStartTag || !std::regex_match(is, startTagWithId))
            ++otherLines;
    }
    EXPECT_EQ(otherLines, 0);
    ASSERT_EQ(changedInTheTreasure.size(), 4u);
    EXPECT_EQ(changedInTheTreasure[0].rfind("<nugget> -> <nugget org=\"false\" id=\"", 0), 0u);
    EXPECT_NE(changedInTheTreasure[0].find("str=\"B\" sec=\"true\">"), std::string::npos);
    EXPECT_EQ(
        changedInTheTreasure[1].rfind("<rolloverstringid>25460</rolloverstringid> -> <rolloverstringid>", 0),
        0u);
    EXPECT_EQ(changedInTheTreasure[2].rfind("<applystringid>25461</applystringid> -> <applystringid>", 0),
              0u);
    EXPECT_EQ(changedInTheTreasure[3], "<difficulty>2</difficulty> -> <difficulty>3</difficulty>");
}

// The real table and tree as the program leaves them after the first start (string 38180, the
// carried technologies), an install of a whole list and a changed percentage: every line that
// differs from the game's own files is one of the program's, byte for byte. Prints the number of
// other changed lines.
TEST_F(RealDataSaveTest, AnInstallOnTheRealFilesChangesNoLineButThePrograms)
{
    TROVALIS_REQUIRE_REALDATA(realTable, "stringtabley.xml");
    TROVALIS_REQUIRE_REALDATA(realTree, "techtreey.xml");
    open(model::Edition::AD);
    const std::string tableBefore = savingtest::readBytes(realTable);
    const std::string treeBefore = savingtest::readBytes(realTree);
    savingtest::writeBytes(profile.StringTablePath, tableBefore);
    savingtest::writeBytes(profile.TechTreePath, treeBefore);
    const fs::path carried = machine.workFolder() / "nuggets" / "xml" / "AD" / "techtreey.xml";

    // What the first start does.
    model::StringTable start = model::StringTable::load(profile.StringTablePath, model::Edition::AD);
    ASSERT_TRUE(start.setText(38180, "Keine Information verfügbar!"));
    platform::writeFileAtomic(profile.StringTablePath, start.serialize());
    ASSERT_GT(model::mergeTechTree(profile.TechTreePath, carried), 0);

    editing::NuggetLoader loader(profile);
    model::InfoTextGenerator texts;
    editing::InstallSequence install(profile, loader, texts, random, &keptTable);
    int convertUnitCount = 0;
    ASSERT_TRUE(install.SaveNeverSavedTreasures(list, {}, convertUnitCount, {}).complete);
    install.CopyListIntoGame(list);
    savingtest::SaveRequest request = loadedRequest(AsianTech);
    request.values.techs = {"Münzkosten senken"};
    request.values.techAmount = 23;
    ASSERT_TRUE(save(request).saved);

    const long long threshold = profile.OwnStringThreshold;
    const std::regex ownString("^\\s*<String _locID=\"(\\d+)\"");
    const auto tableAllows = [&](const std::string& line) {
        std::smatch id;
        if (std::regex_search(line, id, ownString) && std::stoll(id[1]) > threshold)
            return true;
        return line.find("_locID=\"38180\"") != std::string::npos;
    };
    std::set<std::string> carriedLines;
    for (const std::string& line : linesOf(savingtest::readBytes(carried)))
        carriedLines.insert(std::regex_replace(trimmed(line), std::regex("amount=\"[^\"]*\""), "amount"));
    const auto treeAllows = [&](const std::string& line) {
        return carriedLines.count(std::regex_replace(trimmed(line), std::regex("amount=\"[^\"]*\""), "amount")) > 0;
    };
    const long tableOther = otherChangedLines(tableBefore, savingtest::readBytes(profile.StringTablePath), tableAllows);
    const long treeOther = otherChangedLines(treeBefore, savingtest::readBytes(profile.TechTreePath), treeAllows);
    std::cout << "[ realdata diff ] other changed lines: string table " << tableOther << ", tech tree " << treeOther
              << std::endl;
    EXPECT_EQ(tableOther, 0);
    EXPECT_EQ(treeOther, 0);
    // The program's own lines are there: the install's strings and the changed percentage.
    EXPECT_NE(savingtest::readBytes(profile.StringTablePath).find("_locID=\"780920\""), std::string::npos);
    EXPECT_NE(savingtest::readBytes(profile.TechTreePath).find("amount=\"0.77\""), std::string::npos);
}

} // namespace
