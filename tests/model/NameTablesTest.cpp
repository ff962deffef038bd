// SPDX-License-Identifier: GPL-3.0-or-later
#include "model/NameTables.h"

#include "model/TreasureType.h"
#include "platform/AsciiCase.h"
#include "tests/support/RealData.h"
#include "xml/Query.h"
#include "xml/XmlDocument.h"

#include <gtest/gtest.h>

#include <fstream>
#include <iterator>
#include <set>
#include <string>
#include <vector>

// The name tables are held to what the program shows and reads: every German name a carried list
// offers has an identifier that leads back to it, in whatever case a list writes it, and every
// identifier the carried original lists use has a German name.

namespace {

using Translation = std::string (*)(const std::string&);

const char* const Editions[] = {"CL", "WC", "AD"};

std::filesystem::path carried(const std::string& relative)
{
    return testsupport::sourceDir() / "resources/xml" / relative;
}

std::string lowerAscii(std::string text)
{
    for (char& c : text)
        if (c >= 'A' && c <= 'Z')
            c = static_cast<char>(c - 'A' + 'a');
    return text;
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

// The texts of an element in every edition's original list.
std::set<std::string> catalogueValues(const char* element)
{
    std::set<std::string> values;
    for (const std::string code : Editions) {
        const xml::XmlDocument catalogue =
            xml::XmlDocument::load(carried(code + "/" + code + "Nuggets.xml"), xml::Layout::Compact);
        for (const pugi::xml_node node : xml::selectAll(catalogue.root(), (std::string("//") + element).c_str()))
            values.insert(node.text().get());
    }
    return values;
}

struct Table {
    const char* name;
    const char* listSuffix;    // the carried list of German names, per edition
    const char* element;       // the element of the original lists holding identifiers
    Translation toIdentifier;  // exact German name
    Translation toGerman;      // identifier in any letter case
};

const Table Tables[] = {
    {"resources", "Resources.txt", "resource", model::ResourceIdentifier, model::GermanResourceName},
    {"maps", "MapTypes.txt", "maptype", model::MapIdentifier, model::GermanMapName},
    {"target groups", "AbstractType.txt", "targettype", model::TargetAbstractType, model::GermanTargetGroup},
};

TEST(NameTablesTest, EveryOfferedNameLeadsToOneIdentifierAndBackInAnyCase)
{
    for (const Table& table : Tables) {
        SCOPED_TRACE(table.name);
        std::set<std::string> names, identifiers;
        for (const std::string code : Editions) {
            for (const std::string& name : readTextList(carried(code + "/" + code + table.listSuffix)))
                names.insert(name);
        }
        ASSERT_FALSE(names.empty());
        for (const std::string& name : names) {
            SCOPED_TRACE(name);
            const std::string identifier = table.toIdentifier(name);
            ASSERT_FALSE(identifier.empty());
            identifiers.insert(identifier);
            EXPECT_EQ(table.toGerman(identifier), name);
            EXPECT_EQ(table.toGerman(lowerAscii(identifier)), name);
            EXPECT_EQ(table.toGerman(platform::toUpperAscii(identifier)), name);
        }
        EXPECT_EQ(identifiers.size(), names.size()) << "two names for one identifier";
    }
}

TEST(NameTablesTest, EveryIdentifierOfTheOriginalListsHasAGermanName)
{
    for (const Table& table : Tables) {
        SCOPED_TRACE(table.name);
        const std::set<std::string> identifiers = catalogueValues(table.element);
        ASSERT_FALSE(identifiers.empty());
        for (const std::string& identifier : identifiers)
            EXPECT_FALSE(table.toGerman(identifier).empty()) << identifier;
    }
}

TEST(NameTablesTest, EveryTreasureTypeHasACategoryOfItsOwnInAnyCase)
{
    std::set<std::string> categories;
    for (int index = 0; index < model::kTreasureTypeCount; ++index) {
        const std::string type(model::TreasureTypeName(static_cast<model::TreasureType>(index)));
        SCOPED_TRACE(type);
        const std::string category = model::TypeCategory(static_cast<model::TreasureType>(index));
        EXPECT_FALSE(category.empty());
        EXPECT_TRUE(categories.insert(category).second) << category << " twice";
        // Lists write the type in any letter case.
        EXPECT_EQ(model::TypeCategory(model::ParseTreasureType(lowerAscii(type))), category);
        EXPECT_EQ(model::TypeCategory(model::ParseTreasureType(platform::toUpperAscii(type))), category);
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

} // namespace
