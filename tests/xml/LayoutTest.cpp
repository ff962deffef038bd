// SPDX-License-Identifier: GPL-3.0-or-later
#include "xml/Query.h"
#include "xml/XmlDocument.h"

#include <gtest/gtest.h>

#include <ostream>
#include <string>
#include <string_view>

namespace {

using xml::Layout;
using xml::XmlDocument;

// A source text and the exact bytes that serialize must give for it.
struct LayoutCase {
    const char* label;
    const char* source;
    const char* saved;
};

// Prints only the label, so a failing case is named without its whole source text.
void PrintTo(const LayoutCase& layoutCase, std::ostream* out)
{
    *out << layoutCase.label;
}

// Whitespace text beside other nodes: layout between elements.
bool isLayoutBetweenElements(pugi::xml_node node)
{
    // Whitespace that is an element's only child, as in <name> </name>, is its value, not layout.
    // The sibling check keeps such text out of the match.
    return node.type() == pugi::node_pcdata && std::string_view(node.value()).find_first_not_of(" \t\r\n") == std::string_view::npos &&
           (node.previous_sibling() || node.next_sibling());
}

class CompactLayout : public testing::TestWithParam<LayoutCase> {};

TEST_P(CompactLayout, IndentsWithTabsInTheFileLineEndingAndKeepsTheDeclaration)
{
    const XmlDocument document = XmlDocument::parse(GetParam().source, Layout::Compact);
    // find_node runs the predicate over the whole tree, so this holds only if compact parsing
    // dropped every piece of layout text.
    EXPECT_FALSE(document.dom().find_node(isLayoutBetweenElements)) << "layout text was kept";
    EXPECT_EQ(document.serialize(), GetParam().saved);
}

// The line end comes from the file: CR LF or LF. A file with no line break at all is written with
// CR LF, as NoDeclaration shows. Every compact output ends with a line end, and comments stay as
// their own lines.
INSTANTIATE_TEST_SUITE_P(
    Documents, CompactLayout,
    testing::Values(
        LayoutCase{"ListFileCrLf",
                   "<?xml version=\"1.0\" encoding=\"utf-8\"?>\r\n<nuggets>  <nugget org=\"false\" id=\"1\">"
                   "<name>Schatz 1</name>\r\n   <maptype>japan</maptype></nugget>\r\n</nuggets>",
                   "<?xml version=\"1.0\" encoding=\"utf-8\"?>\r\n<nuggets>\r\n\t<nugget org=\"false\" id=\"1\">\r\n"
                   "\t\t<name>Schatz 1</name>\r\n\t\t<maptype>japan</maptype>\r\n\t</nugget>\r\n</nuggets>\r\n"},
        LayoutCase{"CatalogueLf",
                   "<?xml version=\"1.0\"?>\n<units>\n    <unit>Settler</unit>\n    <unit>Coureur</unit>\n</units>\n",
                   "<?xml version=\"1.0\"?>\n<units>\n\t<unit>Settler</unit>\n\t<unit>Coureur</unit>\n</units>\n"},
        LayoutCase{"NoDeclaration", "<a><b>1</b></a>", "<a>\r\n\t<b>1</b>\r\n</a>\r\n"},
        LayoutCase{"TextLineBreaksFollowTheFile", "<a>\r\n<b>eins\r\nzwei</b></a>\r\n",
                   "<a>\r\n\t<b>eins\r\nzwei</b>\r\n</a>\r\n"},
        LayoutCase{"WhitespaceThatIsAllOfAValue", "<a>\n<name> </name>\n</a>\n", "<a>\n\t<name> </name>\n</a>\n"},
        LayoutCase{"CommentsStay", "<a><!-- Liste --><b/></a>", "<a>\r\n\t<!-- Liste -->\r\n\t<b/>\r\n</a>\r\n"}),
    [](const auto& info) { return info.param.label; });

// Preserve mode writes back what it read: a byte order mark, blank lines, comments before the
// root, escapes, mixed line ends and a missing final line break. Only the attribute syntax
// changes: single quotes become double quotes and the spaces around '=' are dropped.
class PreservedLayout : public testing::TestWithParam<LayoutCase> {};

TEST_P(PreservedLayout, WritesBackWhatItRead)
{
    EXPECT_EQ(XmlDocument::parse(GetParam().source, Layout::Preserve).serialize(), GetParam().saved);
}

INSTANTIATE_TEST_SUITE_P(
    Documents, PreservedLayout,
    testing::Values(
        LayoutCase{"StringTable",
                   "\xEF\xBB\xBF<?xml version=\"1.0\" encoding=\"utf-8\"?>\r\n\r\n<!-- Texte -->\r\n<StringTable version=\"8\">\r\n"
                   "\t<Language name=\"German\">\r\n\t\t<String _locID=\"1\"></String>\r\n"
                   "\t\t<String _locID=\"2\" symbol=\"x\">a &amp; &lt;b&gt;</String>\r\n\t\t<Empty/>\r\n"
                   "\t</Language>\r\n</StringTable>\r\n\r\n",
                   "\xEF\xBB\xBF<?xml version=\"1.0\" encoding=\"utf-8\"?>\r\n\r\n<!-- Texte -->\r\n<StringTable version=\"8\">\r\n"
                   "\t<Language name=\"German\">\r\n\t\t<String _locID=\"1\"></String>\r\n"
                   "\t\t<String _locID=\"2\" symbol=\"x\">a &amp; &lt;b&gt;</String>\r\n\t\t<Empty/>\r\n"
                   "\t</Language>\r\n</StringTable>\r\n\r\n"},
        LayoutCase{"MixedLineEndsAndNoFinalLineBreak", "<a>\r\n  <b>1</b>\n\t<c> x </c></a>",
                   "<a>\r\n  <b>1</b>\n\t<c> x </c></a>"},
        LayoutCase{"AttributesGetDoubleQuotes", "<a>\r\n\t<Effect type ='Data' amount = \"1\">x</Effect>\r\n</a>",
                   "<a>\r\n\t<Effect type=\"Data\" amount=\"1\">x</Effect>\r\n</a>"}),
    [](const auto& info) { return info.param.label; });

TEST(PreservedLayout, ChangingOneElementChangesOnlyIt)
{
    const std::string source = "<?xml version=\"1.0\"?>\r\n\r\n<TechTree>\r\n\t<Tech name=\"A\">\r\n\t\t<DBID>1</DBID>\r\n"
                               "\t</Tech>\r\n\t<Tech name=\"B\">\r\n\t\t<DBID>2</DBID>\r\n\t</Tech>\r\n</TechTree>";
    XmlDocument document = XmlDocument::parse(source, Layout::Preserve);
    xml::setText(xml::selectFirst(document.root(), "Tech[@name=$name]/DBID", {{"name", "B"}}), "20");

    std::string expected = source;
    // The 8 characters "<DBID>2<" become "<DBID>20<". Every other byte of the source, including
    // the blank line after the declaration, must stay as it was.
    expected.replace(expected.find("<DBID>2<"), 8, "<DBID>20<");
    EXPECT_EQ(document.serialize(), expected);
}

} // namespace
