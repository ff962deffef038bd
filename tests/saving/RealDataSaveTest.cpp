#include "model/TechTreeMerge.h"
#include "tests/saving/SaveFixture.h"
#include "tests/support/RealData.h"
#include "xml/Query.h"

#include <gtest/gtest.h>

#include <map>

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

} // namespace
