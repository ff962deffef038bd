// SPDX-License-Identifier: GPL-3.0-or-later
// Saving treasures changes the string table on its text, without parsing the whole table; anything
// else parses it whole. Both ways must write the very same bytes.

#include "model/ModelError.h"
#include "model/StringTable.h"

#include "tests/model/ModelCoreFixtures.h"
#include "tests/support/RealData.h"
#include "tests/support/TempDir.h"
#include "xml/TagScan.h"

#include <gtest/gtest.h>

namespace {

namespace fs = std::filesystem;
using model::Edition;
using model::StringTable;

struct TableCase {
    const char* label;
    std::string bytes;
    // Two strings of the table whose texts a save replaces.
    std::string rolloverId = "50001";
    std::string applyId = "50002";
};

// Tables laid out in the ways the game's and mods' tables are, and in a few they could be.
const TableCase Tables[] = {
    {"CR LF, tabs, byte-order mark",
     "\xEF\xBB\xBF<?xml version=\"1.0\" encoding=\"utf-8\"?>\r\n<StringTable version=\"8\">\r\n\t<Language "
     "name=\"English\">\r\n\t\t<String _locID=\"50001\">Erster</String>\r\n\t\t<String _locID=\"50002\" "
     "symbol=\"cStringX\">Zweiter &amp; letzter</String>\r\n\t</Language>\r\n</StringTable>"},
    {"LF, spaces, single quotes, a comment at the end",
     "<StringTable>\n  <Language name='German'>\n    <String _locID ='50001' comment ='a &apos;b&apos;'>Eins</String>\n"
     "    <String _locID='50003'>Drei</String>\n    <!-- end -->\n  </Language>\n</StringTable>\n",
     "50001", "50003"},
    {"the highest id earlier than the last string",
     "<StringTable>\r\n<Language>\r\n<String _locID=\"50009\" x=\"1\">Hoch</String>\r\n"
     "<String _locID=\"50002\">Zwei</String>\r\n</Language>\r\n</StringTable>",
     "50009"},
    {"an empty last string, a comment right before it",
     "<StringTable><Language>\n\t<String _locID=\"50001\">a</String><!-- x --><String _locID=\"50002\"></String>\n"
     "</Language></StringTable>"},
    {"a self-closing last string, no layout at all",
     "<StringTable><Language><String _locID=\"50001\">a</String><String _locID=\"50004\"/></Language></StringTable>",
     "50001", "50004"},
    {"CDATA and entities in texts, strings outside Language",
     "<StringTable>\r\n\t<Language>\r\n\t\t<String _locID=\"50001\"><![CDATA[<b>]]></String>\r\n\t\t<String "
     "_locID=\"50002\">x &lt; y</String>\r\n\t</Language>\r\n\t<Language>\r\n\t\t<String "
     "_locID=\"50020\">fremd</String>\r\n\t</Language>\r\n\t<String _locID=\"50030\">lose</String>\r\n</StringTable>"},
};

// Removing an own string needs the whole document: a pair added and removed again brings the
// table there, with what was done on the text made again on it, and leaves the content as it was.
void parseWhole(StringTable& strings)
{
    const model::StringPair extra = strings.AllocateNuggetStrings("weg", "weg");
    strings.RemoveOwnPair(extra, model::InstalledStrings());
}

// What a save does: two new pairs, the texts of two strings of the table replaced.
struct Outcome {
    std::string bytes;
    model::StringPair first;
    model::StringPair second;
};

Outcome changeTable(const fs::path& file, Edition edition, bool parseWhole, const TableCase& table)
{
    StringTable strings = StringTable::load(file, edition);
    Outcome outcome;
    outcome.first = strings.AllocateNuggetStrings("Ein <Schatz> & mehr", "[Spieler] fand \"ihn\"");
    if (parseWhole)
        ::parseWhole(strings);
    EXPECT_EQ(strings.text(outcome.first.rolloverId), "Ein <Schatz> & mehr");
    outcome.second = strings.AllocateNuggetStrings("Zweiter", "[spieler] auch");
    strings.UpdateNuggetStrings({std::stoll(table.rolloverId), std::stoll(table.applyId)}, "Geändert", "Auch [Spieler]");
    outcome.bytes = strings.serialize();
    return outcome;
}

TEST(StringTableSplices, ChangesOnTheTextWriteWhatTheWholeDocumentWrites)
{
    for (const TableCase& table : Tables) {
        SCOPED_TRACE(table.label);
        testsupport::TempDir temp;
        modelcore::writeBytes(temp / "stringtable.xml", table.bytes);
        const Outcome onText = changeTable(temp / "stringtable.xml", Edition::CL, false, table);
        const Outcome whole = changeTable(temp / "stringtable.xml", Edition::CL, true, table);
        EXPECT_EQ(onText.bytes, whole.bytes);
        EXPECT_EQ(onText.first.rolloverId, whole.first.rolloverId);
        EXPECT_EQ(onText.second.applyId, whole.second.applyId);
        EXPECT_EQ(onText.second.rolloverId, onText.first.applyId + 1);
        EXPECT_NE(onText.bytes.find("%1s fand"), std::string::npos);
        EXPECT_NE(onText.bytes.find("Geändert"), std::string::npos);
        EXPECT_NE(onText.bytes.find("Auch %1s"), std::string::npos);

        // Written and read again, the table knows its new strings and gives the next ids.
        modelcore::writeBytes(temp / "stringtable.xml", onText.bytes);
        StringTable again = StringTable::load(temp / "stringtable.xml", Edition::CL);
        EXPECT_EQ(again.text(onText.second.applyId), "%1s auch");
        EXPECT_EQ(again.AllocateNuggetStrings("a", "b").rolloverId, onText.second.applyId + 1);
    }
}

// A table kept after a save goes on from what it wrote, whichever way it was changed.
TEST(StringTableSplices, AKeptTableGoesOnFromWhatItWrote)
{
    testsupport::TempDir temp;
    modelcore::writeBytes(temp / "stringtable.xml", Tables[0].bytes);
    StringTable table = StringTable::load(temp / "stringtable.xml", Edition::CL);
    const model::StringPair first = table.AllocateNuggetStrings("eins", "zwei");
    const std::string written = table.serialize();
    table.wasWritten(written);
    EXPECT_EQ(table.originalBytes(), written);
    EXPECT_FALSE(table.changed());
    table.UpdateNuggetStrings(first, "drei", "vier");
    const std::string next = table.serialize();

    StringTable fresh = StringTable::load(temp / "stringtable.xml", Edition::CL);
    fresh.AllocateNuggetStrings("eins", "zwei");
    fresh.UpdateNuggetStrings(first, "drei", "vier");
    EXPECT_EQ(next, fresh.serialize());
    EXPECT_EQ(table.text(first.applyId), "vier");
}

TEST(StringTableSplices, TheRealTableComesOutAsTheWholeDocumentWritesIt)
{
    TROVALIS_REQUIRE_REALDATA(real, "stringtabley.xml");
    testsupport::TempDir temp;
    fs::copy_file(real, temp / "stringtabley.xml");
    fs::permissions(temp / "stringtabley.xml", fs::perms::owner_write, fs::perm_options::add);
    const std::string own = std::to_string(model::OwnStringThreshold(Edition::AD) + 1);
    // The real table holds no own string: the pair added first is changed instead.
    const auto change = [&](bool parseWhole) {
        StringTable table = StringTable::load(temp / "stringtabley.xml", Edition::AD);
        const model::StringPair pair = table.AllocateNuggetStrings("Ein Schatz", "[Spieler] fand ihn");
        if (parseWhole)
            ::parseWhole(table);
        for (int treasure = 0; treasure < 14; ++treasure)
            table.AllocateNuggetStrings("Schatz " + std::to_string(treasure), "[Spieler]");
        table.UpdateNuggetStrings(pair, "anders", "auch");
        return table.serialize();
    };
    const std::string onText = change(false);
    EXPECT_EQ(onText, change(true));
    const std::string original = modelcore::readBytes(temp / "stringtabley.xml");
    const std::size_t end = original.rfind("</String>") + 9;
    EXPECT_EQ(onText.substr(0, end), original.substr(0, end));
    EXPECT_EQ(onText.substr(onText.size() - (original.size() - end)), original.substr(end));
}

// The quick pass reads plain documents and leaves everything else to the parser.
TEST(TagScan, ReadsPlainDocumentsAndLeavesTheRestToTheParser)
{
    struct Case {
        const char* text;
        bool understood;
    };
    const Case cases[] = {
        {"<?xml version=\"1.0\"?>\n<a x='1' y = \"2\"><b/><!-- c --><c><![CDATA[<d>]]></c><?pi x?></a>\n", true},
        {"<a><b></a></b>", false},
        {"<a><b>", false},
        {"<a></a><a></a>", false},
        {"text<a/>", false},
        {"<!DOCTYPE a [<!ENTITY e \"x\">]><a>&e;</a>", false},
        {"<a x=1/>", false},
        {"<a x='<'/>", false},
        {"<a><!-- open </a>", false},
        {"", false},
    };
    struct Nothing : xml::TagScan::Visitor {
        void start(const xml::ScannedTag&) override {}
        void end(const xml::ScannedTag&, std::size_t, std::size_t) override {}
    } nothing;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        EXPECT_EQ(xml::TagScan::run(c.text, nothing), c.understood);
    }
    EXPECT_FALSE(xml::TagScan::run(std::string_view("<a>\0</a>", 8), nothing));
    std::string deep;
    for (int level = 0; level < 300; ++level)
        deep += "<a>";
    for (int level = 0; level < 300; ++level)
        deep += "</a>";
    EXPECT_FALSE(xml::TagScan::run(deep, nothing));
}

} // namespace
