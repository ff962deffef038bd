// SPDX-License-Identifier: GPL-3.0-or-later
// The carried catalogue files are written by hand: these tests hold them to the byte rules and
// sizes that the readers rely on.

#include "xml/Query.h"
#include "xml/XmlDocument.h"

#include "tests/support/RealData.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>
#include <iterator>
#include <set>
#include <string>
#include <vector>

namespace {

// Builds the path of a carried catalogue below resources/xml in the source tree, so
// "CL/CLMapTypes.txt" keeps its edition folder.
std::filesystem::path carried(const std::string& relative)
{
    return testsupport::sourceDir() / "resources/xml" / relative;
}

// Reads in binary mode so CR LF pairs reach the checks unchanged; if the file cannot be opened the
// range is empty, which the callers' emptiness assertion then reports.
std::string readBytes(const std::filesystem::path& file)
{
    std::ifstream in(file, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// Every LF must follow a CR and every CR must precede an LF: "a\r\nb" passes, while "a\nb" and a
// final lone "\r" fail; an empty string passes.
bool onlyCrLfLineEnds(const std::string& bytes)
{
    for (std::size_t i = 0; i < bytes.size(); ++i) {
        if (bytes[i] == '\n' && (i == 0 || bytes[i - 1] != '\r'))
            return false;
        if (bytes[i] == '\r' && (i + 1 == bytes.size() || bytes[i + 1] != '\n'))
            return false;
    }
    return true;
}

// Bytes are read as unsigned char, so any byte of 0x80 or above fails, as every byte of a
// multi-byte UTF-8 character does.
bool isAscii(const std::string& bytes)
{
    for (unsigned char c : bytes)
        if (c >= 0x80)
            return false;
    return true;
}

// What one carried text list must look like: its entry count, whether every byte must be ASCII,
// and whether the file ends with CR LF.
struct TextList {
    const char* file;
    std::size_t entries;
    bool ascii;
    bool trailingBreak;
};

// Only the AD picture list may end with a line break; the map type, resource and convertable unit
// lists are allowed non-ASCII bytes.
const TextList kTextLists[] = {
    {"CL/CLMapTypes.txt", 15, false, false},        {"WC/WCMapTypes.txt", 23, false, false},
    {"AD/ADMapTypes.txt", 30, false, false},        {"CL/CLResources.txt", 4, false, false},
    {"WC/WCResources.txt", 4, false, false},        {"AD/ADResources.txt", 5, false, false},
    {"CL/CLConvertableUnits.txt", 9, false, false}, {"WC/WCConvertableUnits.txt", 9, false, false},
    {"AD/ADConvertableUnits.txt", 10, false, false}, {"CL/CLAbstractType.txt", 9, true, false},
    {"WC/WCAbstractType.txt", 9, true, false},      {"AD/ADAbstractType.txt", 9, true, false},
    {"CL/CLNuggetPicture.txt", 11, true, false},    {"WC/WCNuggetPicture.txt", 15, true, false},
    {"AD/ADNuggetPicture.txt", 32, true, true},
};

TEST(CarriedCataloguesTest, TextListsKeepTheirLineRules)
{
    for (const TextList& list : kTextLists) {
        SCOPED_TRACE(list.file);
        const std::string bytes = readBytes(carried(list.file));
        ASSERT_FALSE(bytes.empty());
        // The lists must not start with the UTF-8 byte order mark.
        EXPECT_NE(bytes.substr(0, 3), "\xEF\xBB\xBF");
        EXPECT_TRUE(onlyCrLfLineEnds(bytes));
        if (list.ascii) {
            EXPECT_TRUE(isAscii(bytes));
        }
        // The expectation must match exactly in both directions: a list marked without a trailing
        // break fails if it ends with CR LF.
        const bool endsWithBreak = bytes.size() >= 2 && bytes.compare(bytes.size() - 2, 2, "\r\n") == 0;
        EXPECT_EQ(endsWithBreak, list.trailingBreak);

        // One final break is stripped before counting, so "a\r\nb\r\n" becomes "a\r\nb": one
        // separator, two entries.
        const std::string body = endsWithBreak ? bytes.substr(0, bytes.size() - 2) : bytes;
        std::size_t entries = 1;
        // The search resumes two bytes on, past the pair just found.
        for (std::size_t at = body.find("\r\n"); at != std::string::npos; at = body.find("\r\n", at + 2))
            ++entries;
        EXPECT_EQ(entries, list.entries);
        // Because the final break is already stripped, an empty last line also shows up here as a
        // doubled CR LF.
        EXPECT_EQ(body.find("\r\n\r\n"), std::string::npos) << "empty line";
    }
}

// Expectations for one carried XML catalogue: whether it has a byte order mark, the root element's
// name, and how many rows the XPath in rows selects.
struct XmlCatalogue {
    const char* file;
    bool byteOrderMark;
    const char* root;
    const char* rows; // XPath from the document element
    std::size_t count;
};

// cfgnug.xml counts every child of Info; in ADNuggets.xml the rows sit two levels below the root.
const XmlCatalogue kXmlCatalogues[] = {
    {"cfgnug.xml", false, "Info", "*", 9},
    {"CL/CLAnimGuardians.xml", true, "guardians", "guardian", 12},
    {"WC/WCAnimGuardians.xml", true, "guardians", "guardian", 12},
    {"AD/ADAnimGuardians.xml", true, "guardians", "guardian", 30},
    {"AD/ADTechNuggets.xml", true, "techs", "tech", 28},
    {"CL/CLNuggets.xml", false, "nuggets", "nugget", 10},
    {"WC/WCNuggets.xml", false, "nuggets", "nugget", 12},
    {"AD/ADNuggets.xml", false, "nuggetmanager", "nuggets/nugget", 15},
    {"AD/techtreey.xml", false, "TechTree", "Tech", 18},
};

TEST(CarriedCataloguesTest, XmlCataloguesLoadWithTheirByteOrderMarkAndRows)
{
    for (const XmlCatalogue& catalogue : kXmlCatalogues) {
        SCOPED_TRACE(catalogue.file);
        // Line ends are checked on the raw bytes, before the parser can normalise them.
        EXPECT_TRUE(onlyCrLfLineEnds(readBytes(carried(catalogue.file))));
        const xml::XmlDocument doc = xml::XmlDocument::load(carried(catalogue.file), xml::Layout::Compact);
        EXPECT_EQ(doc.hasByteOrderMark(), catalogue.byteOrderMark);
        // The encoding must be UTF-8 whether or not the file has a byte order mark.
        EXPECT_EQ(doc.encoding(), xml::Encoding::Utf8);
        EXPECT_STREQ(doc.root().name(), catalogue.root);
        EXPECT_EQ(xml::selectAll(doc.root(), catalogue.rows).size(), catalogue.count);
    }
}

// A technology counts as a percentage change when its German name contains "erhöhen" or "senken".
bool hasPercentage(const std::string& germanName)
{
    return germanName.find("erhöhen") != std::string::npos || germanName.find("senken") != std::string::npos;
}

// The editor reads a technology's percentage from attribute 1 of its first effect and writes it
// into every attribute called amount at positions 1 to 3.
TEST(CarriedCataloguesTest, PercentageTechnologiesCarryTheirFactorWhereTheEditorLooks)
{
    const xml::XmlDocument techs = xml::XmlDocument::load(carried("AD/ADTechNuggets.xml"), xml::Layout::Compact);
    const xml::XmlDocument tree = xml::XmlDocument::load(carried("AD/techtreey.xml"), xml::Layout::Compact);
    int percentageTechs = 0;
    // Attributes are taken by position: 0 holds the German name tested here, 1 the name looked up
    // in the tech tree.
    for (pugi::xml_node tech : xml::selectAll(techs.root(), "tech")) {
        if (!hasPercentage(xml::attributeText(tech, 0)))
            continue;
        ++percentageTechs;
        const std::string name = xml::attributeText(tech, 1);
        SCOPED_TRACE(name);
        // The name is bound to the XPath variable $name, so quotes in it cannot change the query;
        // "//" finds the technology at any depth.
        const pugi::xml_node carriedTech = xml::selectFirst(tree.root(), "//*[@name=$name]", {{"name", name}});
        ASSERT_TRUE(carriedTech);
        const std::vector<pugi::xml_node> effects = xml::selectAll(carriedTech, "Effects/Effect");
        ASSERT_FALSE(effects.empty());
        // The first effect's attribute 1 is the reference value; each effect must hold the same
        // value, in an attribute named amount.
        const std::string first = xml::attributeText(effects.front(), 1);
        for (pugi::xml_node effect : effects) {
            EXPECT_STREQ(xml::attributeAt(effect, 1).name(), "amount");
            EXPECT_EQ(xml::attributeText(effect, 1), first) << "effects of one technology differ";
        }
        char* end = nullptr;
        // strtod must consume the whole text: an empty value or trailing characters fail the
        // assertion below.
        const double factor = std::strtod(first.c_str(), &end);
        ASSERT_TRUE(!first.empty() && *end == '\0') << "not a number: " << first;
        const bool raises = xml::attributeText(tech, 0).find("erhöhen") != std::string::npos;
        // A factor of 1.25 that raises gives 25 percent; a factor of 0.9 that lowers gives 10
        // percent.
        const double percent = raises ? factor * 100 - 100 : 100 - factor * 100;
        // The bounds of 0.5 and 100.5 admit exactly the values that round to 1 to 100.
        EXPECT_GE(percent, 0.5);
        EXPECT_LE(percent, 100.5);
    }
    // Exactly 14 entries of the technology list change a percentage.
    EXPECT_EQ(percentageTechs, 14);
}

// Collects the name attribute of the root's direct Tech children; the set removes repeats, and
// pugixml gives an empty value for a missing attribute.
std::set<std::string> techNames(const xml::XmlDocument& tree)
{
    std::set<std::string> names;
    for (pugi::xml_node tech : tree.root().children("Tech"))
        names.insert(tech.attribute("name").value());
    return names;
}

TEST(CarriedCataloguesTest, TechTreeAddsExactlyTheTechnologiesTheGameLacks)
{
    TROVALIS_REQUIRE_REALDATA(realTree, "techtreey.xml");
    const std::set<std::string> game = techNames(xml::XmlDocument::load(realTree, xml::Layout::Compact));
    const std::set<std::string> ours = techNames(xml::XmlDocument::load(carried("AD/techtreey.xml"), xml::Layout::Compact));
    const xml::XmlDocument techs = xml::XmlDocument::load(carried("AD/ADTechNuggets.xml"), xml::Layout::Compact);

    // The game names, from attribute 1, of every technology in the list that the game's own tree
    // does not define.
    std::set<std::string> missing;
    for (pugi::xml_node tech : xml::selectAll(techs.root(), "tech"))
        if (!game.count(xml::attributeText(tech, 1)))
            missing.insert(xml::attributeText(tech, 1));
    // The carried tree must define exactly these: nothing the game already has and nothing
    // missing.
    EXPECT_EQ(ours, missing);
}

} // namespace
