// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/Files.h"
#include "tests/support/RealData.h"
#include "xml/Query.h"
#include "xml/XmlDocument.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <sstream>
#include <string>
#include <vector>

namespace {

using xml::Layout;
using xml::XmlDocument;

// The game's files write some attributes as a ='x'; the serializer always writes a="x". This
// rewrites every attribute of every start tag that way, so that a round trip can be compared with
// the original byte for byte everywhere else.
std::string withSerializerAttributeSyntax(std::string_view original)
{
    std::string out;
    out.reserve(original.size());
    bool inStartTag = false;
    for (std::size_t pos = 0; pos < original.size(); ++pos) {
        const char c = original[pos];
        if (!inStartTag) {
            // A start tag is '<' followed by a letter. End tags, comments, the declaration and
            // text are copied unchanged.
            inStartTag = c == '<' && pos + 1 < original.size() && std::isalpha(static_cast<unsigned char>(original[pos + 1]));
            out += c;
        } else if (c == '=') {
            // Spaces and tabs before '=' are dropped from the output already written.
            while (out.back() == ' ' || out.back() == '\t')
                out.pop_back();
            // The skip lands on the opening quote, which may be ' or ". The value up to the
            // matching quote is copied unchanged, so a '>' inside it does not end the tag.
            pos = original.find_first_not_of(" \t", pos + 1);
            const char quote = original[pos];
            const std::size_t end = original.find(quote, pos + 1);
            out += "=\"" + std::string(original.substr(pos + 1, end - pos - 1)) + "\"";
            pos = end;
        } else {
            // A '>' ends the start tag; in "/>" the slash is copied first.
            inStartTag = c != '>';
            out += c;
        }
    }
    return out;
}

// getline splits at LF only, so each line of a CR LF file keeps its trailing '\r'.
std::vector<std::string> linesOf(const std::string& text)
{
    std::vector<std::string> lines;
    std::istringstream in(text);
    for (std::string line; std::getline(in, line);)
        lines.push_back(line);
    return lines;
}

// The lines of `after` that differ from the same line of `before` (both with the same count).
std::vector<std::string> changedLines(const std::string& before, const std::string& after)
{
    const auto a = linesOf(before);
    const auto b = linesOf(after);
    // A differing line count already fails here; the comparison then stops at the shorter text.
    EXPECT_EQ(a.size(), b.size());
    std::vector<std::string> changed;
    for (std::size_t i = 0; i < std::min(a.size(), b.size()); ++i) {
        if (a[i] != b[i])
            changed.push_back(b[i]);
    }
    return changed;
}

class RealDataRoundTrip : public testing::TestWithParam<const char*> {};

TEST_P(RealDataRoundTrip, SavingWithoutChangeGivesBackTheFile)
{
    TROVALIS_REQUIRE_REALDATA(file, GetParam());
    const std::string original = platform::readFile(file);
    const std::string saved = XmlDocument::load(file, Layout::Preserve).serialize();

    // Equal LF counts show that no line was lost or added.
    EXPECT_EQ(std::count(saved.begin(), saved.end(), '\n'), std::count(original.begin(), original.end(), '\n'));
    // The first '<' after the declaration's "?>" starts the root (or a comment). The byte order
    // mark, the declaration and the blank lines before it must come back byte for byte.
    const std::size_t rootStart = original.find('<', original.find("?>"));
    EXPECT_EQ(saved.substr(0, rootStart), original.substr(0, rootStart)) << "the text before the root element";
    // Equal outside the tags whose attribute syntax the serializer rewrites, with no line lost.
    EXPECT_TRUE(saved == withSerializerAttributeSyntax(original));
}

// Each case is named after its file name up to the first '.'.
INSTANTIATE_TEST_SUITE_P(GameFiles, RealDataRoundTrip, testing::Values("stringtabley.xml", "techtreey.xml"),
                         [](const auto& info) { return std::string(info.param).substr(0, std::string(info.param).find('.')); });

TEST(RealStringTable, ChangingOneTextChangesOnlyItsLine)
{
    TROVALIS_REQUIRE_REALDATA(file, "stringtabley.xml");
    XmlDocument table = XmlDocument::load(file, Layout::Preserve);
    const std::string unchanged = table.serialize();

    const pugi::xml_node string = xml::selectFirst(table.root(), "//String[@_locID=$id]", {{"id", "38180"}});
    ASSERT_TRUE(string);
    xml::setText(string, "Keine Information verf\xC3\xBCgbar!");

    EXPECT_EQ(changedLines(unchanged, table.serialize()),
              std::vector<std::string>{"\t\t<String _locID=\"38180\">Keine Information verf\xC3\xBCgbar!</String>\r"});
}

TEST(RealStringTable, AppendingTwoStringsAndRemovingThemGivesBackTheFile)
{
    TROVALIS_REQUIRE_REALDATA(file, "stringtabley.xml");
    XmlDocument table = XmlDocument::load(file, Layout::Preserve);
    const std::string unchanged = table.serialize();
    const pugi::xml_node language = table.root().child("Language");
    // The last child of Language is the layout text before </Language>, so its previous sibling is
    // the last String.
    const pugi::xml_node last = language.last_child().previous_sibling();
    ASSERT_STREQ(last.name(), "String");

    // Both copies come from the same prototype; the second is appended after the first, and each
    // gets its own id and text.
    pugi::xml_node rollover = xml::appendCopyIndented(language, last);
    xml::setAttributeAt(rollover, 0, "900001");
    xml::setText(rollover, "Ein Schatz");
    pugi::xml_node apply = xml::appendCopyIndented(language, last);
    xml::setAttributeAt(apply, 0, "900002");
    xml::setText(apply, "%1s hat einen Schatz gefunden");

    const std::string appended = table.serialize();
    const std::string added = "\t\t<String _locID=\"900001\">Ein Schatz</String>\r\n"
                              "\t\t<String _locID=\"900002\">%1s hat einen Schatz gefunden</String>\r\n";
    // The new lines must stand right before the tab that indents </Language>, with everything else
    // unchanged.
    const std::size_t end = unchanged.rfind("\t</Language>");
    ASSERT_NE(end, std::string::npos);
    EXPECT_TRUE(appended == unchanged.substr(0, end) + added + unchanged.substr(end));

    // Removing in the reverse order of appending must give back the unchanged text byte for byte.
    xml::removeIndented(apply);
    xml::removeIndented(rollover);
    EXPECT_TRUE(table.serialize() == unchanged);
}

} // namespace
