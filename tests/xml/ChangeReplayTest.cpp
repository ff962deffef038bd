// SPDX-License-Identifier: GPL-3.0-or-later
#include "xml/ChangeReplay.h"
#include "xml/Query.h"
#include "xml/SplicedDocument.h"
#include "xml/TextCodec.h"
#include "xml/XmlDocument.h"

#include <gtest/gtest.h>

#include <cctype>
#include <functional>
#include <stdexcept>
#include <string>

namespace {

using xml::Layout;
using xml::SplicedDocument;
using xml::XmlDocument;

// A list as people write them by hand: a blank line after the declaration, CR LF, two spaces a
// level, single quotes, a comment behind an element, a pair of tags without text, a character
// reference, text over two lines.
const std::string kList = "<?xml version=\"1.0\" encoding=\"utf-8\"?>\r\n"
                          "\r\n"
                          "<nuggets>\r\n"
                          "  <nugget org='false' id = \"1\">\r\n"
                          "    <name>Beeren</name> <!-- the first -->\r\n"
                          "    <maptype>carolina</maptype>\r\n"
                          "    <maptype>yukon</maptype>\r\n"
                          "    <note>eins\r\nzwei</note>\r\n"
                          "    <difficulty></difficulty>\r\n"
                          "    <empty/>\r\n"
                          "  </nugget>\r\n"
                          "  <nugget>\r\n"
                          "    <name>S&#228;ge</name>\r\n"
                          "  </nugget>\r\n"
                          "</nuggets>\r\n";

// Replaces only the first occurrence of `from`, so each expected text below names a piece that
// appears once in its source. A piece that is absent throws, which fails the case instead of
// comparing against the unchanged list.
std::string replaced(std::string text, const std::string& from, const std::string& to)
{
    const std::size_t at = text.find(from);
    if (at == std::string::npos)
        throw std::invalid_argument("not found: " + from);
    return text.replace(at, from.size(), to);
}

// Counts "nugget" children from 0. Past the last one the result is a null node: kList has two, so
// nugget(root, 2) is null there.
pugi::xml_node nugget(pugi::xml_node root, int index)
{
    pugi::xml_node found = root.child("nugget");
    while (index-- > 0)
        found = found.next_sibling("nugget");
    return found;
}

// What a reader of the file gets: names, attributes and texts, the layout between elements left
// out.
std::string content(pugi::xml_node node)
{
    std::string out;
    // Elements print as <name attr=value ...> followed by their children and "</>". Quotes and the
    // spacing around attributes are dropped, so org='false' and org="false" print alike.
    if (node.type() == pugi::node_element) {
        out += "<" + std::string(node.name());
        for (pugi::xml_attribute attribute : node.attributes())
            out += " " + std::string(attribute.name()) + "=" + attribute.value();
        out += ">";
        // markup is true when the element has any child that is not plain text. Only then are
        // whitespace-only text children treated as layout and skipped. In <b>eins <i>zwei</i>
        // drei</b> the spaces inside the texts stay, while indentation between elements vanishes.
        const bool markup =
            node.find_child([](pugi::xml_node child) { return child.type() != pugi::node_pcdata; });
        for (pugi::xml_node child : node.children())
            if (!(markup && child.type() == pugi::node_pcdata &&
                  std::string_view(child.value()).find_first_not_of(" \t\r\n") == std::string_view::npos))
                out += content(child);
        return out + "</>";
    }
    // Any non-element node prints just its value in brackets: the text of <name>Beeren</name>
    // gives "<name>[Beeren]</>".
    return "[" + std::string(node.value()) + "]";
}

// label names the generated test, change edits the compact copy's root, and expected builds the
// exact bytes the spliced file must serialize to. source is the file text, kList unless a case
// passes its own.
struct ReplayCase {
    const char* label;
    std::function<void(pugi::xml_node root)> change;
    std::function<std::string()> expected;
    std::string source = kList;
};

class ChangeReplayTest : public ::testing::TestWithParam<ReplayCase> {};

// Code changes a compact copy as it likes; the file gets just those changes, in its own layout,
// and reads back as the copy.
TEST_P(ChangeReplayTest, OnlyTheChangesReachTheBytes)
{
    // The same source is read twice. One is a compact XmlDocument that the case edits freely; the
    // other is a SplicedDocument over the file's bytes. replayChanges then carries what differs in
    // the edited root into the spliced one.
    const ReplayCase& c = GetParam();
    XmlDocument edited = XmlDocument::parse(c.source, Layout::Compact, "liste.xml");
    c.change(edited.root());
    SplicedDocument document = SplicedDocument::parse(c.source, "liste.xml");
    xml::replayChanges(document, edited.root());
    const std::string written = document.serialize();

    // The first check pins the exact bytes. The second reads those bytes back and requires the
    // same names, attributes and texts as the edited copy, whatever the layout.
    EXPECT_EQ(written, c.expected());
    EXPECT_EQ(content(XmlDocument::parse(written, Layout::Compact, "liste.xml").root()),
              content(edited.root()));
}

INSTANTIATE_TEST_SUITE_P(
    Changes, ChangeReplayTest,
    ::testing::Values(
        ReplayCase{"nothing", [](pugi::xml_node) {}, [] { return kList; }},
        ReplayCase{"a text, the others and their references staying",
                   [](pugi::xml_node root) { xml::setText(nugget(root, 0).child("name"), "Nüsse & Co"); },
                   [] { return replaced(kList, ">Beeren<", ">Nüsse &amp; Co<"); }},
        ReplayCase{"a text with a character reference, changed",
                   [](pugi::xml_node root) { xml::setText(nugget(root, 1).child("name"), "Säge 2"); },
                   [] { return replaced(kList, ">S&#228;ge<", ">Säge 2<"); }},
        ReplayCase{
            "a text set to what it was, in place",
            [](pugi::xml_node root) { nugget(root, 0).child("note").first_child().set_value("eins\nzwei"); },
            [] { return kList; }},
        ReplayCase{
            "a shorter text written over the old one in place",
            [](pugi::xml_node root) { nugget(root, 0).child("maptype").first_child().set_value("japan"); },
            [] { return replaced(kList, ">carolina<", ">japan<"); }},
        ReplayCase{"an emptied text keeps the pair of tags, an empty pair gets a text",
                   [](pugi::xml_node root) {
                       // Emptying note is expected to keep the pair <note></note> instead of
                       // collapsing it. The self-closed <empty/> becomes a pair around its new
                       // text.
                       xml::removeText(nugget(root, 0).child("note"));
                       xml::setText(nugget(root, 0).child("difficulty"), "3");
                       xml::setText(nugget(root, 0).child("empty"), "x");
                   },
                   [] {
                       // The three substitutions run one after another on kList, and each target
                       // occurs once in it.
                       return replaced(replaced(replaced(kList, "<note>eins\r\nzwei</note>", "<note></note>"),
                                                "<difficulty></difficulty>", "<difficulty>3</difficulty>"),
                                       "<empty/>", "<empty>x</empty>");
                   }},
        ReplayCase{"an attribute value in its own quotes",
                   [](pugi::xml_node root) { xml::setAttributeAt(nugget(root, 0), 0, "true"); },
                   [] { return replaced(kList, "org='false'", "org='true'"); }},
        ReplayCase{"attributes added before and after one that keeps its spacing",
                   [](pugi::xml_node root) {
                       // org is removed and put back first with its old value, so it matches the
                       // file. The expected text keeps org='false' with its single quotes and id's
                       // " = " spacing, and the added sec and id come in double quotes.
                       pugi::xml_node first = nugget(root, 0);
                       first.remove_attribute("org");
                       first.prepend_attribute("org").set_value("false");
                       first.append_attribute("sec").set_value("true");
                       nugget(root, 1).append_attribute("id").set_value("2");
                   },
                   [] {
                       return replaced(replaced(kList, "<nugget org='false' id = \"1\">",
                                                "<nugget org='false' id = \"1\" sec=\"true\">"),
                                       "<nugget>", "<nugget id=\"2\">");
                   }},
        ReplayCase{
            "attributes in another order",
            [](pugi::xml_node root) {
                // Here org moves behind id with a new value. The expected text reorders the
                // attributes, and each keeps its own quotes and spacing.
                pugi::xml_node first = nugget(root, 0);
                first.remove_attribute("org");
                first.append_attribute("org").set_value("x");
            },
            [] { return replaced(kList, "<nugget org='false' id = \"1\">", "<nugget id = \"1\" org='x'>"); }},
        ReplayCase{"an element after its namesake, on a line like it",
                   [](pugi::xml_node root) {
                       // last is the second maptype (yukon). The new element goes right after it,
                       // and the expected line copies its neighbour's four-space indent and CR LF.
                       pugi::xml_node last = nugget(root, 0).child("maptype").next_sibling("maptype");
                       xml::setText(nugget(root, 0).insert_child_after("maptype", last), "japan");
                   },
                   [] {
                       return replaced(kList, "<maptype>yukon</maptype>\r\n",
                                       "<maptype>yukon</maptype>\r\n    <maptype>japan</maptype>\r\n");
                   }},
        ReplayCase{
            "an element in first place",
            [](pugi::xml_node root) { xml::setText(nugget(root, 1).prepend_child("type"), "SpawnUnit"); },
            [] {
                // A child put before the first one gets its own line with the same indent as name,
                // which follows it.
                return replaced(kList, "  <nugget>\r\n    <name>",
                                "  <nugget>\r\n    <type>SpawnUnit</type>\r\n    <name>");
            }},
        ReplayCase{"an element with children, laid out two spaces a level",
                   [](pugi::xml_node root) {
                       // An added element with children is expected at its siblings' four spaces,
                       // with its children at six: two more per level, as kList itself uses.
                       pugi::xml_node guardian = nugget(root, 1).append_child("guardianunit");
                       guardian.append_attribute("org").set_value("false");
                       xml::setText(guardian.append_child("unit"), "Bear");
                       xml::setText(guardian.append_child("attachdummy"), "bone_nuggetA");
                   },
                   [] {
                       return replaced(
                           kList, "<name>S&#228;ge</name>\r\n",
                           "<name>S&#228;ge</name>\r\n    <guardianunit org=\"false\">\r\n"
                           "      <unit>Bear</unit>\r\n      <attachdummy>bone_nuggetA</attachdummy>\r\n"
                           "    </guardianunit>\r\n");
                   }},
        ReplayCase{"removed elements take their lines, the comment behind one stays",
                   [](pugi::xml_node root) {
                       // child("maptype") finds the first one, carolina, so yukon stays. Each
                       // removal takes its whole line, indent and CR LF included, while the
                       // comment behind <name> is untouched.
                       pugi::xml_node first = nugget(root, 0);
                       first.remove_child(first.child("maptype"));
                       first.remove_child(first.child("empty"));
                   },
                   [] {
                       return replaced(replaced(kList, "    <maptype>carolina</maptype>\r\n", ""),
                                       "    <empty/>\r\n", "");
                   }},
        ReplayCase{"a whole treasure removed and another one added",
                   [](pugi::xml_node root) {
                       // The new nugget is parsed on its own and copied in. The first nugget is
                       // removed before the append, so the copy lands after the former second one.
                       pugi::xml_document other;
                       other.load_string("<nugget id=\"3\"><name>Neu</name></nugget>");
                       root.remove_child(nugget(root, 0));
                       root.append_copy(other.first_child());
                   },
                   [] {
                       // Erases from the first nugget's indent up to the second's, which removes
                       // the whole first nugget with its lines. find("  <nugget>") matches only
                       // the second, because the first carries attributes.
                       std::string expected = kList;
                       expected.erase(expected.find("  <nugget org"),
                                      expected.find("  <nugget>") - expected.find("  <nugget org"));
                       // The appended nugget is expected before </nuggets> in kList's layout: two
                       // spaces, four for its child, CR LF lines.
                       return replaced(
                           expected, "  </nugget>\r\n</nuggets>",
                           "  </nugget>\r\n  <nugget id=\"3\">\r\n    <name>Neu</name>\r\n  </nugget>\r\n"
                           "</nuggets>");
                   }},
        ReplayCase{"a renamed element is written anew in its place",
                   [](pugi::xml_node root) { nugget(root, 0).child("note").set_name("n"); },
                   [] { return replaced(kList, "<note>eins\r\nzwei</note>", "<n>eins\nzwei</n>"); }},
        ReplayCase{"the first treasure of an empty list, at the margin's first level",
                   [](pugi::xml_node root) {
                       // The source here is an empty list, with no child to take a margin from.
                       // The expected bytes use a tab per level and keep the file's CR LF.
                       pugi::xml_node added = root.append_child("nugget");
                       xml::setText(added.append_child("name"), "Erster");
                   },
                   [] {
                       return std::string(
                           "<?xml version=\"1.0\" encoding=\"utf-8\"?>\r\n<nuggets>\r\n\t<nugget>\r\n"
                           "\t\t<name>Erster</name>\r\n\t</nugget>\r\n</nuggets>\r\n");
                   },
                   "<?xml version=\"1.0\" encoding=\"utf-8\"?>\r\n<nuggets>\r\n</nuggets>\r\n"},
        ReplayCase{"the first treasure below a header that shows the level",
                   [](pugi::xml_node root) {
                       // The new nugget goes into the empty <nuggets> of an <m> root. The sibling
                       // <h> shows four spaces a level, so nugget is expected at eight and name at
                       // twelve, with LF lines like the source.
                       pugi::xml_node added = root.child("nuggets").append_child("nugget");
                       xml::setText(added.append_child("name"), "Erster");
                   },
                   [] {
                       return std::string(
                           "<m>\n    <h>\n        <e>1</e>\n    </h>\n    <nuggets>\n        <nugget>\n"
                           "            <name>Erster</name>\n        </nugget>\n    </nuggets>\n</m>");
                   },
                   "<m>\n    <h>\n        <e>1</e>\n    </h>\n    <nuggets>\n    </nuggets>\n</m>"},
        ReplayCase{"mixed content keeps its text as it is",
                   [](pugi::xml_node root) { xml::setText(root.child("b").append_child("i"), "x"); },
                   [] { return std::string("<a>\n\t<b>eins <i>zwei</i> drei<i>x</i></b>\n</a>"); },
                   "<a>\n\t<b>eins <i>zwei</i> drei</b>\n</a>"}),
    [](const auto& info) {
        // Builds the test name from the label, turning every character other than a letter or
        // digit into '_': "a text, the others" starts a_text__the_others. The cast keeps isalnum
        // off negative char values.
        std::string name;
        for (const char c : std::string(info.param.label))
            name += std::isalnum(static_cast<unsigned char>(c)) ? c : '_';
        return name;
    });

// Around a change, a file in another encoding keeps it and its byte-order mark.
TEST(ChangeReplay, KeepsTheEncodingOfTheFile)
{
    // The text is written in UTF-8, then converted to each encoding for both the input and the
    // expected bytes.
    for (const xml::Encoding encoding : {xml::Encoding::Utf16LE, xml::Encoding::Latin1}) {
        const std::string text =
            "<?xml version=\"1.0\" encoding=\"" +
            std::string(encoding == xml::Encoding::Latin1 ? "ISO-8859-1" : "UTF-16") +
            "\"?>\r\n<nuggets>\r\n\t<nugget><name>Säge</name></nugget>\r\n\t<nugget><name>Öl</name>"
            "</nugget>\r\n</nuggets>\r\n";
        const xml::codec::SourceEncoding source{encoding, encoding == xml::Encoding::Utf16LE};
        const std::string bytes = xml::codec::fromUtf8(text, source);
        XmlDocument edited = XmlDocument::parse(bytes, Layout::Compact, "liste.xml");
        // last_child() of the root is the second nugget, Öl. Only that name may change in the
        // output, and the rest stays in the file's encoding.
        xml::setText(edited.root().last_child().child("name"), "Äpfel");
        SplicedDocument document = SplicedDocument::parse(bytes, "liste.xml");
        xml::replayChanges(document, edited.root());
        EXPECT_EQ(document.serialize(), xml::codec::fromUtf8(replaced(text, "Öl", "Äpfel"), source));
    }
}

// A document kept between saves is brought along again and again: each time the bytes are those
// read with every change so far, also where a caller names the elements it may have changed and the
// others are not looked into.
TEST(ChangeReplay, ADocumentBroughtAlongAgainHoldsEveryChangeSoFar)
{
    // edited and document live through three rounds, so each replay builds on what the earlier
    // ones wrote.
    XmlDocument edited = XmlDocument::parse(kList, Layout::Compact, "liste.xml");
    SplicedDocument document = SplicedDocument::parse(kList, "liste.xml");
    pugi::xml_node changed;
    // The filter passed to replayChanges lets through every element not named nugget, and of the
    // nuggets only `changed`. With changed null, as in the third round, no nugget passes.
    const auto onlyTheChanged = [&changed](pugi::xml_node element) {
        return std::string_view(element.name()) != "nugget" || element == changed;
    };

    changed = nugget(edited.root(), 0);
    xml::setText(changed.child("maptype"), "japan");
    pugi::xml_document other;
    other.load_string("<nugget id=\"3\"><name>Neu</name></nugget>");
    // The appended nugget is not `changed`, yet the expected bytes below hold it in kList's
    // layout.
    edited.root().append_copy(other.first_child());
    xml::replayChanges(document, edited.root(), onlyTheChanged);
    const std::string added = "  <nugget id=\"3\">\r\n    <name>Neu</name>\r\n  </nugget>\r\n";
    const std::string first =
        replaced(replaced(kList, ">carolina<", ">japan<"), "</nuggets>", added + "</nuggets>");
    EXPECT_EQ(document.serialize(), first);

    // Only the second nugget passes this time. The expected bytes must still hold the first
    // round's changes.
    changed = nugget(edited.root(), 1);
    xml::setText(changed.child("name"), "Axt");
    xml::replayChanges(document, edited.root(), onlyTheChanged);
    EXPECT_EQ(document.serialize(), replaced(first, ">S&#228;ge<", ">Axt<"));

    // No nugget passes, yet removing the appended third nugget is expected to reach the bytes.
    // That leaves kList with the two text changes.
    changed = pugi::xml_node();
    edited.root().remove_child(nugget(edited.root(), 2));
    xml::replayChanges(document, edited.root(), onlyTheChanged);
    EXPECT_EQ(document.serialize(),
              replaced(replaced(kList, ">carolina<", ">japan<"), ">S&#228;ge<", ">Axt<"));
}

TEST(ChangeReplay, RefusesACopyOfAnotherDocument)
{
    // The root <other/> was not parsed from the spliced document's text. replayChanges is expected
    // to throw invalid_argument rather than apply it.
    XmlDocument other = XmlDocument::parse("<other/>", Layout::Compact, "x.xml");
    SplicedDocument document = SplicedDocument::parse(kList, "liste.xml");
    EXPECT_THROW(xml::replayChanges(document, other.root()), std::invalid_argument);
}

} // namespace
