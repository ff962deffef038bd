// SPDX-License-Identifier: GPL-3.0-or-later
// The stand-in's unit data: one file per edition in the real file's form, whose description ids
// point at the game's own texts in the same edition's table.

#include "platform/Files.h"
#include "tests/standin/GeneratedTable.h"
#include "tests/standin/StandinRun.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <cstring>
#include <filesystem>
#include <map>
#include <string>
#include <vector>

namespace standintest {
namespace {

namespace fs = std::filesystem;

// Links an edition code to its unit-data file and to the string table that the file's ids point
// into.
struct EditionFiles {
    const char* code;
    const char* proto;
    const char* table;
};

// The three editions, in the order the tests go through them.
const EditionFiles editions[] = {
    {"CL", "proto.xml", "stringtable.xml"},
    {"WC", "protox.xml", "stringtablex.xml"},
    {"AD", "protoy.xml", "stringtabley.xml"},
};

// Case-blind equality; the lengths are compared first so std::equal never reads past the end of
// wanted, and each char goes through unsigned char because tolower is undefined for negative
// values; for example "unit" matches "Unit".
bool sameName(const char* name, const char* wanted)
{
    return std::strlen(name) == std::strlen(wanted) &&
           std::equal(name, name + std::strlen(name), wanted,
                      [](unsigned char a, unsigned char b) { return std::tolower(a) == std::tolower(b); });
}

// Returns the number in the first child whose name matches case-blind, or 0 if no child matches;
// std::stol throws on text that is not a number, and that fails the test.
long childId(pugi::xml_node unit, const char* name)
{
    for (pugi::xml_node child : unit.children()) {
        if (sameName(child.name(), name))
            return std::stol(child.child_value());
    }
    return 0;
}

// One catalogue row: the German display name and the rollover id that the catalogue itself gives
// for it.
struct CatalogueRow {
    std::string germanName;
    long rollover;
};

// The first row of each proto name in the edition's fixture catalogue.
std::map<std::string, CatalogueRow> catalogueUnits(const StandinRun& run, const std::string& code)
{
    // If the file cannot be loaded the document stays empty, the returned map is empty, and the
    // caller's ASSERT on catalogue.empty() stops the test.
    pugi::xml_document units;
    units.load_file(
        platform::resolveCaseBlind(run.resources(), fs::path(code) / (code + "Units.xml")).c_str());
    std::map<std::string, CatalogueRow> rows;
    // Every element child of Unitsliste counts as a row whatever its element name; emplace keeps
    // the first row when a proto name repeats.
    for (const pugi::xpath_node& row : units.select_nodes("//Unitsliste/*"))
        rows.emplace(
            row.node().attribute("protoname").value(),
            CatalogueRow{row.node().attribute("dename").value(), row.node().attribute("rollover").as_int()});
    return rows;
}

// Each Unit's name with its element, whatever the letter case of the element names.
std::multimap<std::string, pugi::xml_node> unitsOf(const pugi::xml_document& proto)
{
    // A multimap keeps repeated names, so the caller can check with count() that each name occurs
    // only once.
    std::multimap<std::string, pugi::xml_node> units;
    for (pugi::xml_node unit : proto.document_element().children()) {
        if (sameName(unit.name(), "Unit"))
            units.emplace(unit.attribute("name").value(), unit);
    }
    return units;
}

// For each edition, checks the file's bytes against the game's writing style, then parses it and
// requires every catalogue unit to point to its German name and to a new description that contains
// that name.
TEST(StandinProtoTest, EachEditionWritesUnitDataThatNamesTheGamesOwnTexts)
{
    StandinRun run;
    run.generate();
    for (const EditionFiles& edition : editions) {
        SCOPED_TRACE(edition.proto);
        const std::string bytes = GeneratedTable::readBytes(run.dataFile(edition.proto));
        // As the game writes its files: attributes with a space before "=", CR LF line ends.
        EXPECT_EQ(bytes.rfind("<?xml version=\"1.0\" encoding=\"utf-8\"?>\r\n<Proto version ='4'>\r\n", 0),
                  0u);
        EXPECT_NE(bytes.find("\t<Unit id ='0' name ='"), std::string::npos);
        // The file mixes "Unit" and "unit" element names, which is why unitsOf and childId match
        // names case-blind.
        EXPECT_NE(bytes.find("<unit id ='"), std::string::npos) << "no unit written in lower case";
        // Equal numbers of LF and CR, together with the CR LF already required in the header, hold
        // the line ends to CR LF.
        EXPECT_EQ(std::count(bytes.begin(), bytes.end(), '\n'), std::count(bytes.begin(), bytes.end(), '\r'));

        pugi::xml_document proto;
        // pugixml must parse the bytes even with the spaces before "=".
        ASSERT_TRUE(proto.load_string(bytes.c_str()));
        EXPECT_STREQ(proto.document_element().name(), "Proto");
        const auto units = unitsOf(proto);
        const GeneratedTable table(run.dataFile(edition.table));
        const auto catalogue = catalogueUnits(run, edition.code);
        ASSERT_FALSE(catalogue.empty());
        // The file must hold at least 40 units more than the catalogue names.
        EXPECT_GE(units.size(), catalogue.size() + 40);
        for (const auto& [protoName, row] : catalogue) {
            SCOPED_TRACE(protoName);
            ASSERT_EQ(units.count(protoName), 1u);
            const pugi::xml_node unit = units.find(protoName)->second;
            // A missing DisplayNameID or RolloverTextID child gives id 0, and the ASSERT below
            // then requires that both lookups found an entry.
            const GeneratedTable::Entry* name = table.find(childId(unit, "DisplayNameID"));
            const GeneratedTable::Entry* description = table.find(childId(unit, "RolloverTextID"));
            ASSERT_TRUE(name && description);
            EXPECT_EQ(name->text, row.germanName);
            // The description must mention the unit's German name.
            EXPECT_NE(description->text.find(row.germanName), std::string::npos) << description->text;
            // Not the catalogue's id, and not the text behind it.
            EXPECT_NE(description->id, row.rollover);
            // The generator writes its own description under a different id, and the catalogue's
            // id must keep a different text.
            EXPECT_NE(description->text, table.find(row.rollover)->text);
        }
    }
}

// proto = false drops every unit-data file but keeps each string table; protoLacks removes only
// the named units from proto.xml.
TEST(StandinProtoTest, UnitDataCanBeLeftOutWholeOrInPart)
{
    StandinRun without;
    auto options = without.options();
    options.proto = false;
    without.generate(options);
    for (const EditionFiles& edition : editions) {
        EXPECT_FALSE(fs::exists(without.dataFile(edition.proto))) << edition.proto;
        EXPECT_TRUE(fs::exists(without.dataFile(edition.table))) << edition.table;
    }

    StandinRun lacking;
    options = lacking.options();
    options.protoLacks = {"AbusGun", "Wolf"};
    lacking.generate(options);
    pugi::xml_document proto;
    ASSERT_TRUE(proto.load_file(lacking.dataFile("proto.xml").c_str()));
    const auto units = unitsOf(proto);
    EXPECT_EQ(units.count("AbusGun"), 0u);
    EXPECT_EQ(units.count("Wolf"), 0u);
    // Units that are not named in protoLacks stay in the file.
    EXPECT_EQ(units.count("Musketeer"), 1u);
    EXPECT_EQ(units.count("OutpostWagon"), 1u);
}

// With only AD and 30000 strings, protoy.xml must come to between 3 and 15 MB, counted in decimal
// megabytes.
TEST(StandinProtoTest, RealSizeUnitDataHasSeveralMegabytes)
{
    StandinRun run;
    auto options = run.options();
    options.editions = {"AD"};
    options.strings = 30000;
    run.generate(options);
    const double mb = static_cast<double>(fs::file_size(run.dataFile("protoy.xml"))) / 1e6;
    EXPECT_GE(mb, 3.0);
    EXPECT_LE(mb, 15.0);
}

} // namespace
} // namespace standintest
