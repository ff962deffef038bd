#include "model/NameTables.h"

#include "platform/AsciiCase.h"
#include "tests/support/RealData.h"

#include <gtest/gtest.h>

#include <fstream>
#include <iterator>
#include <string>
#include <vector>

namespace {

using Translation = std::string (*)(const std::string&);

struct Pair {
    const char* identifier;
    const char* german;
};

const Pair kResources[] = {
    {"Food", "Nahrungseinheiten"}, {"Wood", "Holzeinheiten"}, {"Gold", "Goldmünzen"},
    {"XP", "Erfahrungspunkte"},    {"Trade", "Exportpunkte"},
};

const Pair kMaps[] = {
    {"amazonia", "Amazonien"},
    {"andes", "Anden"},
    {"araucania", "Araucanien"},
    {"bayou", "Bayou"},
    {"borneo", "Borneo"},
    {"california", "Kalifornien"},
    {"caribbean", "Karibik"},
    {"carolina", "Carolina"},
    {"ceylon", "Ceylon"},
    {"deccan", "Dekkan"},
    {"greatlakes", "Grosse Seen"},
    {"greatplains", "Prärie"},
    {"himalayas", "Himalaya"},
    {"japan", "Japan"},
    {"mongolia", "Mongolei"},
    {"newengland", "Neu England"},
    {"northwestterritory", "Northw. Territory"},
    {"ozarks", "Ozarks"},
    {"orinoco", "Orinoko"},
    {"painteddesert", "Painted Desert"},
    {"pampas", "Pampa"},
    {"patagonia", "Patagonien"},
    {"plymouth", "Plymouth"},
    {"rockies", "Rocky Mountains"},
    {"saguenay", "Saguenay"},
    {"siberia", "Sibirien"},
    {"silkroad1", "Seidenstrasse 1"},
    {"silkroad2", "Seidenstrasse 2"},
    {"silkroad3", "Seidenstrasse 3"},
    {"sonora", "Sonora"},
    {"texas", "Texas"},
    {"yellowriver", "Gelber Fluss"},
    {"yucatan", "Yucatan"},
    {"yukon", "Yukon"},
};

const Pair kTargetGroups[] = {
    {"Hero", "Kundschafter"},
    {"AbstractVillager", "Dorfbewohner"},
    {"AbstractCavalry", "Kavallerie"},
    {"AbstractInfantry", "Infantrie"},
    {"AbstractLightCavalry", "leichte Kavallerie"},
    {"AbstractLightInfantry", "leichte Infantrie"},
    {"AbstractHeavyCavalry", "schwere Kavallerie"},
    {"AbstractHeavyInfantry", "schwere Infantrie"},
    {"AbstractArtillery", "Artillerie"},
};

const Pair kTypeCategories[] = {
    {"AdjustResource", "Ressourcenzugewinn"}, {"AdjustHP", "Einheitenaufwertung"},
    {"ConvertUnit", "Einheitenbefreiung"},    {"GiveTech", "Technologiezugewinn"},
    {"SpawnUnit", "Einheitenerzeugung"},      {"AdjustSpeed", "Geschwindigkeitszugewinn"},
};

std::string lowerAscii(std::string text)
{
    for (char& c : text)
        if (c >= 'A' && c <= 'Z')
            c = static_cast<char>(c - 'A' + 'a');
    return text;
}

TEST(NameTablesTest, ResourcesTranslateBothWaysAndReadInAnyCase)
{
    for (const Pair& pair : kResources) {
        SCOPED_TRACE(pair.identifier);
        EXPECT_EQ(model::ResourceIdentifier(pair.german), pair.identifier);
        EXPECT_EQ(model::GermanResourceName(pair.identifier), pair.german);
        EXPECT_EQ(model::GermanResourceName(lowerAscii(pair.identifier)), pair.german);
        EXPECT_EQ(model::GermanResourceName(platform::toUpperAscii(pair.identifier)), pair.german);
    }
}

TEST(NameTablesTest, MapsTranslateBothWaysAndReadInAnyCase)
{
    for (const Pair& pair : kMaps) {
        SCOPED_TRACE(pair.identifier);
        EXPECT_EQ(model::MapIdentifier(pair.german), pair.identifier);
        EXPECT_EQ(model::GermanMapName(pair.identifier), pair.german);
        EXPECT_EQ(model::GermanMapName(platform::toUpperAscii(pair.identifier)), pair.german);
    }
}

TEST(NameTablesTest, TargetGroupsRoundTripInBothDirections)
{
    for (const Pair& pair : kTargetGroups) {
        SCOPED_TRACE(pair.german);
        EXPECT_EQ(model::TargetAbstractType(pair.german), pair.identifier);
        EXPECT_EQ(model::GermanTargetGroup(model::TargetAbstractType(pair.german)), pair.german);
        EXPECT_EQ(model::TargetAbstractType(model::GermanTargetGroup(pair.identifier)), pair.identifier);
    }
}

TEST(NameTablesTest, EveryTreasureTypeHasItsCategory)
{
    for (const Pair& pair : kTypeCategories) {
        SCOPED_TRACE(pair.identifier);
        EXPECT_EQ(model::TypeCategory(model::ParseTreasureType(pair.identifier)), pair.german);
    }
}

struct EdgeCase {
    const char* operation;
    Translation translate;
    std::string input;
    const char* expected;
};

const EdgeCase kEdgeCases[] = {
    {"GermanResourceName", model::GermanResourceName, "fOOd", "Nahrungseinheiten"},
    {"GermanResourceName", model::GermanResourceName, "food ", ""},
    {"GermanResourceName", model::GermanResourceName, "Nahrungseinheiten", ""},
    {"GermanResourceName", model::GermanResourceName, "", ""},
    {"ResourceIdentifier", model::ResourceIdentifier, "nahrungseinheiten", ""},
    {"ResourceIdentifier", model::ResourceIdentifier, "Nahrungseinheiten ", ""},
    {"ResourceIdentifier", model::ResourceIdentifier, "Food", ""},
    {"ResourceIdentifier", model::ResourceIdentifier, "GOLDMÜNZEN", ""},
    {"GermanMapName", model::GermanMapName, "newEngland", "Neu England"},
    {"GermanMapName", model::GermanMapName, "SilkRoad2", "Seidenstrasse 2"},
    // Only A-Z fold: a fold that sets bit 0x20 on every byte would turn \x12 into "2".
    {"GermanMapName", model::GermanMapName, "silkroad\x12", ""},
    {"GermanMapName", model::GermanMapName, "indochina", ""},
    {"GermanMapName", model::GermanMapName, " japan", ""},
    {"MapIdentifier", model::MapIdentifier, "Neu England", "newengland"},
    {"MapIdentifier", model::MapIdentifier, "Seidenstrasse", ""},
    {"MapIdentifier", model::MapIdentifier, "neu england", ""},
    {"MapIdentifier", model::MapIdentifier, "Neu England ", ""},
    {"MapIdentifier", model::MapIdentifier, "PRÄRIE", ""},
    {"MapIdentifier", model::MapIdentifier, "Indochina", ""},
    {"TargetAbstractType", model::TargetAbstractType, "kavallerie", ""},
    {"TargetAbstractType", model::TargetAbstractType, "Leichte Kavallerie", ""},
    {"TargetAbstractType", model::TargetAbstractType, "Hero", ""},
    // Read from lists written by hand or by other tools: letter case does not matter.
    {"GermanTargetGroup", model::GermanTargetGroup, "abstractcavalry", "Kavallerie"},
    {"GermanTargetGroup", model::GermanTargetGroup, "HERO", "Kundschafter"},
    {"GermanTargetGroup", model::GermanTargetGroup, "AbstractCavalry ", ""},
};

TEST(NameTablesTest, EdgeCasesOfCaseAndSpacing)
{
    for (const EdgeCase& edge : kEdgeCases) {
        SCOPED_TRACE(std::string(edge.operation) + "(\"" + edge.input + "\")");
        EXPECT_EQ(edge.translate(edge.input), edge.expected);
    }
}

// The entries of a carried text list: CR LF between lines, a last line break adds no entry.
std::vector<std::string> readTextList(const std::filesystem::path& file)
{
    std::ifstream in(file, std::ios::binary);
    const std::string text{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
    std::vector<std::string> entries;
    std::string::size_type start = 0;
    while (start < text.size()) {
        std::string::size_type end = text.find("\r\n", start);
        if (end == std::string::npos)
            end = text.size();
        entries.push_back(text.substr(start, end - start));
        start = end + 2;
    }
    return entries;
}

TEST(NameTablesTest, EveryCarriedMapNameHasAnIdentifier)
{
    const struct {
        const char* file;
        std::size_t count;
    } lists[] = {{"CL/CLMapTypes.txt", 15}, {"WC/WCMapTypes.txt", 23}, {"AD/ADMapTypes.txt", 30}};
    for (const auto& list : lists) {
        SCOPED_TRACE(list.file);
        const std::vector<std::string> names = readTextList(testsupport::sourceDir() / "resources/xml" / list.file);
        EXPECT_EQ(names.size(), list.count);
        for (const std::string& name : names)
            EXPECT_FALSE(model::MapIdentifier(name).empty()) << "no identifier for \"" << name << "\"";
    }
}

} // namespace
