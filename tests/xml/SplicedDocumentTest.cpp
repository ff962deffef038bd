// SPDX-License-Identifier: GPL-3.0-or-later
#include "xml/Query.h"
#include "xml/SplicedDocument.h"
#include "xml/TextCodec.h"

#include <gtest/gtest.h>

#include <cctype>
#include <functional>
#include <string>

namespace {

using xml::SplicedDocument;

// The game's files as they come: single quotes with spaces around "=", entity references,
// comments, a byte-order mark, CR LF, tabs.
const std::string kTable = "\xEF\xBB\xBF<?xml version=\"1.0\" encoding=\"utf-8\"?>\r\n"
                           "\r\n"
                           "<StringTable version=\"8\">\r\n"
                           "\t<Language name ='English'>\r\n"
                           "\t\t<!-- the game's own -->\r\n"
                           "\t\t<String _locID=\"100\" comment ='a &amp; b'>Axt &amp; S&#228;ge</String>\r\n"
                           "\t\t<String _locID='200'>Holz</String>\r\n"
                           "\t\t<String _locID=\"300\" symbol=\"x\">Gold</String>\r\n"
                           "\t</Language>\r\n"
                           "</StringTable>\r\n";

// The parent element for the appends below: the first Language child of the document's root
// element.
pugi::xml_node language(const SplicedDocument& document)
{
    return document.root().child("Language");
}

// Finds a String by its _locID through an XPath query with a bound variable, so the id is compared
// as a value instead of being pasted into the expression text.
pugi::xml_node string(const SplicedDocument& document, const char* id)
{
    return xml::selectFirst(document.root(), "//String[@_locID=$id]", {{"id", id}});
}

// Builds expected bytes by editing the source text at the first occurrence of from only; throwing
// when from is absent turns a mistyped expectation into an error that names the missing text.
std::string replaced(std::string text, const std::string& from, const std::string& to)
{
    const std::size_t at = text.find(from);
    if (at == std::string::npos)
        throw std::invalid_argument("not found: " + from);
    return text.replace(at, from.size(), to);
}

// One parameter of the suite: label names the instance, change edits a freshly parsed kTable, and
// expected builds the full bytes serialize must then return.
struct SpliceCase {
    const char* label;
    std::function<void(SplicedDocument&)> change;
    std::function<std::string()> expected;
};

class SplicedDocumentTest : public ::testing::TestWithParam<SpliceCase> {};

// Each change comes out as just those bytes; every other byte of the file stays.
TEST_P(SplicedDocumentTest, OnlyTheChangedBytesChange)
{
    // Each case parses its own document, so one case's changes never reach another.
    SplicedDocument document = SplicedDocument::parse(kTable, "stringtable.xml");
    GetParam().change(document);
    // The whole serialized file is compared, so a single byte changed outside the intended edit
    // fails the case.
    EXPECT_EQ(document.serialize(), GetParam().expected());
}

INSTANTIATE_TEST_SUITE_P(
    Changes, SplicedDocumentTest,
    ::testing::Values(
        SpliceCase{"nothing", [](SplicedDocument&) {}, [] { return kTable; }},
        SpliceCase{"a text in single-quoted company",
                   [](SplicedDocument& d) { d.setText(string(d, "200"), "Stein & <Erz>"); },
                   [] { return replaced(kTable, ">Holz<", ">Stein &amp; &lt;Erz&gt;<"); }},
        SpliceCase{"a text beside entity references",
                   [](SplicedDocument& d) { d.setText(string(d, "300"), "Silber"); },
                   [] { return replaced(kTable, ">Gold<", ">Silber<"); }},
        SpliceCase{"an attribute in its own quotes",
                   [](SplicedDocument& d) { d.setAttributeAt(string(d, "200"), 0, "2'0"); },
                   [] { return replaced(kTable, "_locID='200'", "_locID='2&apos;0'"); }},
        SpliceCase{"a removed string takes its line",
                   [](SplicedDocument& d) { d.removeIndented(string(d, "200")); },
                   [] { return replaced(kTable, "\r\n\t\t<String _locID='200'>Holz</String>", ""); }},
        SpliceCase{"an appended string gets its neighbours' indentation and line end",
                   [](SplicedDocument& d) {
                       // The copy of 300 lands after it under Language, with the tab indentation
                       // and CR LF of its siblings; attribute 0 is _locID, so the copy becomes 301
                       // while symbol stays as copied.
                       pugi::xml_node added = d.appendCopyIndented(language(d), string(d, "300"));
                       d.setAttributeAt(added, 0, "301");
                       d.setText(added, "Neu");
                   },
                   [] {
                       // The expectation inserts one whole line right after Gold's line end,
                       // written with double quotes like the string it was copied from.
                       return replaced(kTable, "Gold</String>\r\n",
                                       "Gold</String>\r\n\t\t<String _locID=\"301\" symbol=\"x\">Neu</String>\r\n");
                   }},
        SpliceCase{"appended, changed again and the last one removed",
                   [](SplicedDocument& d) {
                       // The copy of 200 is written with double quotes, as the expected bytes
                       // show, although its source uses single quotes.
                       pugi::xml_node added = d.appendCopyIndented(language(d), string(d, "200"));
                       d.setText(added, "erst");
                       // A second setText replaces the first; only the final text shows in the
                       // output.
                       d.setText(added, "dann");
                       // The copy sits after 300, so removing 300's line leaves the copy's line in
                       // its place, which is what the expectation builds.
                       d.removeIndented(string(d, "300"));
                   },
                   [] {
                       return replaced(kTable, "\t\t<String _locID=\"300\" symbol=\"x\">Gold</String>\r\n",
                                       "\t\t<String _locID=\"200\">dann</String>\r\n");
                   }}),
    [](const auto& info) {
        // Test names accept only letters, digits and underscores, so every other character becomes
        // an underscore: "a removed string takes its line" gives a_removed_string_takes_its_line.
        // The cast keeps negative char values away from isalnum, where they are undefined.
        std::string name;
        for (const char c : std::string(info.param.label))
            name += std::isalnum(static_cast<unsigned char>(c)) ? c : '_';
        return name;
    });

// Encodings other than UTF-8 and plain LF line ends come back as they were around a change.
TEST(SplicedDocument, KeepsTheEncodingAndTheLineEndsOfTheFile)
{
    // The same edit is run once in UTF-16 little endian and once in Latin-1, over text with LF
    // line ends and non-ASCII letters.
    for (const xml::Encoding encoding : {xml::Encoding::Utf16LE, xml::Encoding::Latin1}) {
        const std::string lf = "<?xml version=\"1.0\" encoding=\"" +
                               std::string(encoding == xml::Encoding::Latin1 ? "ISO-8859-1" : "UTF-16") +
                               "\"?>\n<T>\n\t<S a = 'x'>Säge</S>\n\t<S>Öl</S>\n</T>\n";
        const xml::codec::SourceEncoding source{encoding, encoding == xml::Encoding::Utf16LE};
        // Encodes the UTF-8 text the way a file in the chosen encoding would hold it, so the
        // parser reads real UTF-16 or Latin-1 bytes.
        const std::string bytes = xml::codec::fromUtf8(lf, source);
        SplicedDocument document = SplicedDocument::parse(bytes, "t.xml");
        // Whitespace between elements is kept as nodes: the root's last child is the line end
        // before </T>, and its previous sibling is the S holding Öl.
        document.setText(document.root().last_child().previous_sibling(), "Fett");
        // The expected bytes are the edited text encoded the same way, so the declaration, the LF
        // ends and the other S come back unchanged.
        EXPECT_EQ(document.serialize(), xml::codec::fromUtf8(replaced(lf, "Öl", "Fett"), source));
    }
}

// A document that was only read is written back as it was read, byte for byte.
TEST(SplicedDocument, UnchangedBytesAreThoseRead)
{
    // Single quotes in the declaration, a comment before the root, spaces around "=" and before
    // ">", a character reference, CDATA, an empty element and a processing instruction.
    const std::string odd = "<?xml version='1.0'?>\n<!-- x -->\n<a  b = \"&#x41;\" ><![CDATA[<>]]><c/><?pi x?></a >\n";
    // Parsing and serializing without a change must give the input byte for byte.
    EXPECT_EQ(SplicedDocument::parse(odd, "odd.xml").serialize(), odd);
    SplicedDocument document = SplicedDocument::parse(odd, "odd.xml");
    document.setAttributeAt(document.root().child("c").previous_sibling(), 0, "y"); // CDATA: no attribute
    // The expectation puts the copy right after <c/>, ahead of the processing instruction and with
    // no line break, as nothing separates the elements of a.
    document.appendCopyIndented(document.root(), document.root().child("c"));
    EXPECT_EQ(document.serialize(), replaced(odd, "<c/><?pi x?>", "<c/><c/><?pi x?>"));
}

} // namespace

namespace {

// The tech tree's numbers: an amount deep in a technology is replaced in its own quotes, and a
// sibling attribute with odd spacing stays as it was.
TEST(SplicedDocument, AnAttributeDeepInTheTreeIsReplacedInPlace)
{
    // Two Effect elements: the first with spaces around "=" and single quotes, the second with
    // double quotes and text content; amount is attribute 1 in both.
    const std::string tree = "<TechTree>\n\t<Tech name ='A'>\n\t\t<Effects>\n"
                             "\t\t\t<Effect type = 'Data' amount='1.10' subtype=\"x\"/>\n"
                             "\t\t\t<Effect type=\"Data\" amount=\"1.10\">t</Effect>\n"
                             "\t\t</Effects>\n\t</Tech>\n</TechTree>";
    SplicedDocument document = SplicedDocument::parse(tree, "techtree.xml");
    // Index 1 picks amount by position, so the spaced type attribute before it must come back
    // exactly as written.
    for (pugi::xml_node effect : document.root().child("Tech").child("Effects").children("Effect"))
        document.setAttributeAt(effect, 1, "0.9");
    // Each replaced call edits the first match only; the single-quoted and double-quoted amounts
    // each occur once.
    EXPECT_EQ(document.serialize(),
              replaced(replaced(tree, "amount='1.10'", "amount='0.9'"), "amount=\"1.10\"", "amount=\"0.9\""));
}

} // namespace
