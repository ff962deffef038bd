// SPDX-License-Identifier: GPL-3.0-or-later
#include "xml/NameIndex.h"
#include "xml/Query.h"
#include "xml/XmlDocument.h"

#include <gtest/gtest.h>

#include <stdexcept>
#include <string>
#include <vector>

namespace {

using xml::Layout;
using xml::XmlDocument;

// Nuggets 11 and 13 share the name "Schatz". The name of nugget 12 holds both an apostrophe and
// double quotes, so no single XPath string literal can spell it.
const char* const listDocument = "<?xml version=\"1.0\" encoding=\"utf-8\"?>\r\n"
                                 "<nuggets>\r\n"
                                 "\t<nugget org=\"false\" id=\"11\" str=\"\" sec=\"false\">\r\n"
                                 "\t\t<name>Schatz</name>\r\n"
                                 "\t</nugget>\r\n"
                                 "\t<nugget org=\"false\" id=\"12\" str=\"A\" sec=\"true\">\r\n"
                                 "\t\t<name>O'Briens \"Kiste\"</name>\r\n"
                                 "\t</nugget>\r\n"
                                 "\t<nugget org=\"false\" id=\"13\" str=\"\" sec=\"false\">\r\n"
                                 "\t\t<name>Schatz</name>\r\n"
                                 "\t</nugget>\r\n"
                                 "</nuggets>\r\n";

// Position 1 is the id attribute; org is at position 0.
std::vector<std::string> ids(const std::vector<pugi::xml_node>& nuggets)
{
    std::vector<std::string> result;
    for (const pugi::xml_node nugget : nuggets)
        result.push_back(xml::attributeText(nugget, 1));
    return result;
}

// Values reach the query only through variables. Quotes inside them are never read as query
// syntax, and a query only reads the tree.
TEST(Query, NameWithApostropheFindsItsElementAndChangesNothing)
{
    XmlDocument document = XmlDocument::parse(listDocument, Layout::Compact);
    const std::string before = document.serialize();

    const pugi::xml_node found = xml::selectFirst(document.root(), "nugget[name=$name]", {{"name", "O'Briens \"Kiste\""}});
    EXPECT_EQ(xml::attributeText(found, 1), "12");
    // A value that would change a query pasted between quotes is only a value here.
    EXPECT_FALSE(xml::selectFirst(document.root(), "nugget[name=$name]", {{"name", "x' or '1'='1"}}));
    EXPECT_TRUE(xml::selectAll(document.root(), "nugget[name=$name]", {{"name", "x' or '1'='1"}}).empty());
    EXPECT_EQ(document.serialize(), before);
}

TEST(Query, FirstMatchIsFirstInDocumentOrder)
{
    const XmlDocument document = XmlDocument::parse(listDocument, Layout::Compact);

    // "//" searches from the document element down. Nuggets 11 and 13 both match, and the first in
    // document order wins.
    EXPECT_EQ(xml::attributeText(xml::selectFirst(document.root(), "//nugget[name=$name]", {{"name", "Schatz"}}), 1), "11");
    // A union is evaluated in the order written; the result still comes in document order.
    EXPECT_EQ(ids(xml::selectAll(document.root(), "nugget[@id=$b] | nugget[@id=$a]", {{"a", "11"}, {"b", "13"}})),
              (std::vector<std::string>{"11", "13"}));
    // With $b = 13 written first, selectFirst still gives 12, which comes earlier in the document.
    EXPECT_EQ(xml::attributeText(xml::selectFirst(document.root(), "nugget[@id=$b] | nugget[@id=$a]", {{"a", "12"}, {"b", "13"}}), 1),
              "12");
    EXPECT_FALSE(xml::selectFirst(document.root(), "nugget[@id=$id]", {{"id", "99"}}));
}

// Against the number 12 the attribute text is compared as a number; it must select the same node
// as the string variable "12".
TEST(Query, NumberCompareFindsTheSameNodeAsAStringVariable)
{
    const XmlDocument document = XmlDocument::parse(listDocument, Layout::Compact);
    EXPECT_EQ(xml::selectFirst(document.root(), "nugget[@id=12]"), xml::selectFirst(document.root(), "nugget[@id=$id]", {{"id", "12"}}));
}

// A syntax error, an undeclared variable, a query that gives a number instead of nodes, and an
// empty query all throw std::invalid_argument. They are treated as errors in the calling code, not
// in the file.
TEST(Query, BrokenQueryIsAProgrammingError)
{
    const XmlDocument document = XmlDocument::parse(listDocument, Layout::Compact);
    for (const char* query : {"nugget[", "nugget[@id=$undeclared]", "count(nugget)", ""})
        EXPECT_THROW(xml::selectFirst(document.root(), query), std::invalid_argument) << query;
    EXPECT_THROW(xml::selectAll(document.root(), "nugget[@id=$undeclared]"), std::invalid_argument);
}

// The attribute positions are 0 org, 1 id, 2 str and 3 sec. Position 4 gives a null attribute and
// empty text, and setting it returns false and writes nothing.
TEST(Attributes, AreAddressedByPositionAndKeepTheirOrder)
{
    XmlDocument document = XmlDocument::parse(listDocument, Layout::Preserve);
    const pugi::xml_node nugget = document.root().child("nugget");

    EXPECT_STREQ(xml::attributeAt(nugget, 0).name(), "org");
    EXPECT_EQ(xml::attributeText(nugget, 3), "false");
    EXPECT_FALSE(xml::attributeAt(nugget, 4));
    EXPECT_EQ(xml::attributeText(nugget, 4), "");

    EXPECT_TRUE(xml::setAttributeAt(nugget, 2, "X"));
    EXPECT_TRUE(xml::setAttributeAt(nugget, 3, "true"));
    EXPECT_FALSE(xml::setAttributeAt(nugget, 4, "zu weit"));

    std::string expected = listDocument;
    // The 18 characters str="" sec="false" are replaced only at their first occurrence, which
    // belongs to the first nugget. The other two nuggets, which carry the same text, must stay
    // unchanged.
    expected.replace(expected.find("str=\"\" sec=\"false\""), 18, "str=\"X\" sec=\"true\"");
    EXPECT_EQ(document.serialize(), expected);
}

// childText gives only the text before the comment ("alt"). setText replaces the text, drops "er
// Text" and keeps the comment, and serialize escapes & and < and >. An empty element gets its
// first text. Setting "" on <pair></pair> keeps its open and close tags.
TEST(Text, ChildTextAndSetText)
{
    XmlDocument document = XmlDocument::parse("<n><name>alt<!-- x -->er Text</name><empty/><pair></pair></n>", Layout::Preserve);
    const pugi::xml_node root = document.root();

    EXPECT_EQ(xml::childText(root, "name"), "alt");
    EXPECT_EQ(xml::childText(root, "missing"), "");
    EXPECT_EQ(xml::childText(root, "empty"), "");

    xml::setText(root.child("name"), "neu & <gut>");
    xml::setText(root.child("empty"), "jetzt voll");
    xml::setText(root.child("pair"), "");
    EXPECT_EQ(document.serialize(),
              "<n><name>neu &amp; &lt;gut&gt;<!-- x --></name><empty>jetzt voll</empty><pair></pair></n>");
}

} // namespace

namespace {

// The index finds for every name what //*[@name=$name] finds: the first element of that name in
// document order, at any depth the parser allows, the document element included.
TEST(NameIndex, FindsWhatTheNameQueryFinds)
{
    // 200 levels of <e> sit well within the parser's depth limit. The index must still reach the
    // element named ganzUnten at the bottom.
    std::string deep = "<Tech name='tief'>";
    for (int level = 0; level < 200; ++level)
        deep += "<e>";
    deep += "<Tech name='ganzUnten'/>";
    for (int level = 0; level < 200; ++level)
        deep += "</e>";
    deep += "</Tech>";
    const XmlDocument document = XmlDocument::parse(
        "<TechTree name='Baum'><Techs><Tech name='A'><x name='B'/></Tech><Tech name='B'/>"
        "<Tech name=\"O'Hara\"/>" + deep + "</Techs><Tech name='A'/></TechTree>",
        Layout::Compact);
    const xml::NameIndex index(document.root());
    // "fehlt" and "" match nothing, so the index must return a null node there, just as the query
    // does.
    for (const char* name : {"Baum", "A", "B", "O'Hara", "tief", "ganzUnten", "fehlt", ""}) {
        const pugi::xml_node query = xml::selectFirst(document.root(), "//*[@name=$name]", {{"name", name}});
        EXPECT_EQ(index.find(name), query) << name;
    }
    EXPECT_TRUE(index.find("ganzUnten"));
    // The x element inside Tech A comes before the Tech named B in document order.
    EXPECT_STREQ(index.find("B").name(), "x") << "the first B is the one inside A";
}

} // namespace
