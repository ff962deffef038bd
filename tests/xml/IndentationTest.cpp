// SPDX-License-Identifier: GPL-3.0-or-later
#include "xml/Query.h"
#include "xml/XmlDocument.h"

#include <gtest/gtest.h>

#include <ostream>
#include <string>

namespace {

using xml::Layout;
using xml::XmlDocument;

// One document for the append-and-remove round trip: the source text, two queries that select the
// parent and the element to copy, and the text expected after the copy's first attribute is set to
// "neu".
struct AppendCase {
    const char* label;
    const char* source;
    // Both queries run from the document element, so "." selects the document element itself.
    const char* parentQuery; // from the document element
    const char* prototypeQuery;
    const char* appended;
};

// Google Test calls this to name a parameter in failure output; printing only the label keeps the
// long source strings out of the messages.
void PrintTo(const AppendCase& appendCase, std::ostream* out)
{
    *out << appendCase.label;
}

class AppendAndRemove : public testing::TestWithParam<AppendCase> {};

// Each case runs the same round trip. It appends a copy of the prototype to the parent, marks the
// copy by setting its first attribute to "neu" and compares the whole text. It then removes the
// copy again and expects the source back byte for byte, so any layout text the append adds must go
// with the removal.
TEST_P(AppendAndRemove, NewElementIsIndentedLikeItsSiblingAndRemovingItRestoresTheFile)
{
    const AppendCase& c = GetParam();
    XmlDocument document = XmlDocument::parse(c.source, Layout::Preserve);
    const pugi::xml_node parent = xml::selectFirst(document.root(), c.parentQuery);
    const pugi::xml_node prototype = xml::selectFirst(document.root(), c.prototypeQuery);
    ASSERT_TRUE(parent);
    ASSERT_TRUE(prototype);

    // The copy goes in as the parent's last element, with layout text taken from its siblings; the
    // null check stops the test before the copy is used.
    const pugi::xml_node copy = xml::appendCopyIndented(parent, prototype);
    ASSERT_TRUE(copy);
    // The changed attribute lets the expected text tell the copy apart from its prototype, which
    // otherwise has the same bytes.
    xml::setAttributeAt(copy, 0, "neu");
    EXPECT_EQ(document.serialize(), c.appended);

    // Comparing with the unchanged source proves that removal also takes away the line break and
    // indentation that the append put in.
    xml::removeIndented(copy);
    EXPECT_EQ(document.serialize(), c.source);
}

// Tab indentation with CR LF line ends, four-space indentation with LF line ends, an empty parent,
// and an element followed by a comment. In the third case the prototype stands on one line, and
// its copy is laid out one level deeper than the list, with <name> on a line of its own. In the
// last case the copy lands right after the last b, ahead of the trailing comment.
INSTANTIATE_TEST_SUITE_P(
    Documents, AppendAndRemove,
    testing::Values(
        AppendCase{"StringTable",
                   "<StringTable>\r\n\t<Language name=\"German\">\r\n\t\t<String _locID=\"1\">eins</String>\r\n"
                   "\t\t<String _locID=\"2\">zwei</String>\r\n\t</Language>\r\n</StringTable>",
                   "Language", "Language/String[1]",
                   "<StringTable>\r\n\t<Language name=\"German\">\r\n\t\t<String _locID=\"1\">eins</String>\r\n"
                   "\t\t<String _locID=\"2\">zwei</String>\r\n\t\t<String _locID=\"neu\">eins</String>\r\n"
                   "\t</Language>\r\n</StringTable>"},
        AppendCase{"NestedElementWithChildren",
                   "<TechTree>\n    <Tech name=\"A\">\n        <DBID>1</DBID>\n        <Effects>\n"
                   "            <Effect type=\"Data\">x</Effect>\n        </Effects>\n    </Tech>\n</TechTree>\n",
                   ".", "Tech",
                   "<TechTree>\n    <Tech name=\"A\">\n        <DBID>1</DBID>\n        <Effects>\n"
                   "            <Effect type=\"Data\">x</Effect>\n        </Effects>\n    </Tech>\n"
                   "    <Tech name=\"neu\">\n        <DBID>1</DBID>\n        <Effects>\n"
                   "            <Effect type=\"Data\">x</Effect>\n        </Effects>\n    </Tech>\n</TechTree>\n"},
        AppendCase{"EmptyListOfTheThirdEdition",
                   "<nuggetmanager>\r\n\t<resourcemod>2.0</resourcemod>\r\n\t\t<nuggets>\r\n\t\t</nuggets>\r\n\t"
                   "<nugget org=\"true\" id=\"\"><name>Schatz 1</name></nugget>\r\n</nuggetmanager>",
                   "nuggets", "nugget",
                   "<nuggetmanager>\r\n\t<resourcemod>2.0</resourcemod>\r\n\t\t<nuggets>\r\n\t\t\t"
                   "<nugget org=\"neu\" id=\"\">\r\n\t\t\t\t<name>Schatz 1</name>\r\n\t\t\t</nugget>\r\n\t\t</nuggets>\r\n\t"
                   "<nugget org=\"true\" id=\"\"><name>Schatz 1</name></nugget>\r\n</nuggetmanager>"},
        AppendCase{"AfterATextOnlyElementAndAComment",
                   "<a>\r\n\t<b x=\"1\"/>\r\n\t<!-- Ende -->\r\n</a>", ".", "b",
                   "<a>\r\n\t<b x=\"1\"/>\r\n\t<b x=\"neu\"/>\r\n\t<!-- Ende -->\r\n</a>"}),
    [](const auto& info) { return info.param.label; });

// Both spellings of an empty element give the same result. The copy stands on its own line, one
// tab deeper than the parent, and a new end line at the parent's depth closes it, using the file's
// CR LF line ends.
TEST(AppendCopyIndented, EmptyParentGetsAnEndLine)
{
    for (const char* language : {"<Language/>", "<Language></Language>"}) {
        XmlDocument document = XmlDocument::parse(std::string("<T>\r\n\t") + language + "\r\n\t<String id=\"1\">x</String>\r\n</T>",
                                                  Layout::Preserve);
        xml::appendCopyIndented(document.root().child("Language"), document.root().child("String"));
        EXPECT_EQ(document.serialize(), "<T>\r\n\t<Language>\r\n\t\t<String id=\"1\">x</String>\r\n\t</Language>\r\n"
                                        "\t<String id=\"1\">x</String>\r\n</T>")
            << language;
    }
}

// A compact document keeps no whitespace text. So the copy is added with no layout nodes around it
// or inside it, and serialize alone lays the output out.
TEST(AppendCopyIndented, CompactDocumentGetsNoLayoutText)
{
    XmlDocument document = XmlDocument::parse("<nuggets>\r\n  <nugget id=\"1\"><name>A</name></nugget>\r\n</nuggets>", Layout::Compact);
    const pugi::xml_node copy = xml::appendCopyIndented(document.root(), document.root().child("nugget"));

    // The copy's previous sibling is the first nugget itself: no whitespace text stands between
    // the two.
    EXPECT_EQ(copy.previous_sibling(), document.root().first_child());
    EXPECT_FALSE(copy.next_sibling());
    EXPECT_FALSE(copy.first_child().next_sibling()) << "layout text inside the copy";
    EXPECT_EQ(document.serialize(), "<nuggets>\r\n\t<nugget id=\"1\">\r\n\t\t<name>A</name>\r\n\t</nugget>\r\n"
                                    "\t<nugget id=\"1\">\r\n\t\t<name>A</name>\r\n\t</nugget>\r\n</nuggets>\r\n");
}

// The prototype comes from another document that has no layout. The copy still gets the target's
// tabs and CR LF line ends at every level of its subtree.
TEST(AppendCopyIndented, CopyFromACompactDocumentIsLaidOutAtItsNewPlace)
{
    XmlDocument tree = XmlDocument::parse("<TechTree>\r\n\t<Tech name=\"A\">\r\n\t\t<DBID>1</DBID>\r\n\t</Tech>\r\n</TechTree>\r\n",
                                          Layout::Preserve);
    const XmlDocument additions =
        XmlDocument::parse("<TechTree><Tech name=\"Nugget\"><DBID>9</DBID><Effects><Effect>x</Effect></Effects></Tech></TechTree>",
                           Layout::Compact);
    xml::appendCopyIndented(tree.root(), additions.root().child("Tech"));

    EXPECT_EQ(tree.serialize(), "<TechTree>\r\n\t<Tech name=\"A\">\r\n\t\t<DBID>1</DBID>\r\n\t</Tech>\r\n"
                                "\t<Tech name=\"Nugget\">\r\n\t\t<DBID>9</DBID>\r\n\t\t<Effects>\r\n\t\t\t<Effect>x</Effect>\r\n"
                                "\t\t</Effects>\r\n\t</Tech>\r\n</TechTree>\r\n");
}

// In a preserved document the first child of a is the layout text "\r\n\t". So its next sibling is
// <b>1</b>. After that removal the last child is the closing "\r\n", and its previous sibling is
// <b>3</b>.
TEST(RemoveIndented, KeepsTheLayoutOfTheOtherElements)
{
    XmlDocument document =
        XmlDocument::parse("<a>\r\n\t<b>1</b>\r\n\t<b>2</b>\r\n\t<b>3</b>\r\n</a>", Layout::Preserve);
    xml::removeIndented(document.root().first_child().next_sibling());
    xml::removeIndented(document.root().last_child().previous_sibling());

    EXPECT_EQ(document.serialize(), "<a>\r\n\t<b>2</b>\r\n</a>");
}

// Each element goes on its own line, indented by one tab per depth. Element text such as "Schatz
// 1" keeps its inner spaces. An element with mixed text and markup, like <note>, stays on one
// line. The declaration and the CR LF line ends are kept.
TEST(Reindent, PutsEveryElementOnItsOwnLine)
{
    const char* source = "<?xml version=\"1.0\" encoding=\"utf-8\"?>\r\n"
                         "<nuggets><nugget org=\"false\" id=\"1\" str=\"A\" sec=\"true\">\r\n"
                         "      <name>Schatz  1</name><type>SpawnUnit</type>"
                         "<convertunit><unit>Settler</unit><idleanim>Idle</idleanim></convertunit>"
                         "<note>Text <b>fett</b> und mehr</note><amount>5</amount><empty/></nugget></nuggets>\r\n";
    const char* laidOut = "<?xml version=\"1.0\" encoding=\"utf-8\"?>\r\n"
                          "<nuggets>\r\n"
                          "\t<nugget org=\"false\" id=\"1\" str=\"A\" sec=\"true\">\r\n"
                          "\t\t<name>Schatz  1</name>\r\n"
                          "\t\t<type>SpawnUnit</type>\r\n"
                          "\t\t<convertunit>\r\n"
                          "\t\t\t<unit>Settler</unit>\r\n"
                          "\t\t\t<idleanim>Idle</idleanim>\r\n"
                          "\t\t</convertunit>\r\n"
                          "\t\t<note>Text <b>fett</b> und mehr</note>\r\n"
                          "\t\t<amount>5</amount>\r\n"
                          "\t\t<empty/>\r\n"
                          "\t</nugget>\r\n"
                          "</nuggets>\r\n";
    XmlDocument preserved = XmlDocument::parse(source, Layout::Preserve);
    xml::reindent(preserved.dom());
    EXPECT_EQ(preserved.serialize(), laidOut);

    // A compact document is written laid out anyway; reindenting it changes nothing on disk.
    XmlDocument compact = XmlDocument::parse(source, Layout::Compact);
    const std::string before = compact.serialize();
    xml::reindent(compact.dom());
    EXPECT_EQ(compact.serialize(), before);
    EXPECT_EQ(before, laidOut);

    // Reindenting output that is already laid out must give the same bytes, so the call can be
    // repeated without harm.
    xml::reindent(preserved.dom());
    EXPECT_EQ(preserved.serialize(), laidOut) << "a second reindent changed the layout";
}

} // namespace
