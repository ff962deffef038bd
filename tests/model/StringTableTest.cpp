// SPDX-License-Identifier: GPL-3.0-or-later
#include "model/StringTable.h"
#include "model/ListAndTableUpdate.h"
#include "model/ModelError.h"
#include "model/NuggetListDocument.h"
#include "model/StringId.h"

#include "tests/model/ModelCoreFixtures.h"
#include "tests/support/RealData.h"
#include "tests/support/TempDir.h"
#include "xml/Query.h"

#include <gtest/gtest.h>

#include <sstream>

namespace {

namespace fs = std::filesystem;
using model::Edition;
using model::InstalledStrings;
using model::StringTable;
using modelcore::FixtureNugget;
using modelcore::FixtureString;

// A Classic string table in a test folder and a list document whose nuggets name its strings.
class StringTableTest : public ::testing::Test {
protected:
    // Writes the fixture strings as a Classic table at tableFile(), replacing whatever an earlier
    // call wrote.
    void writeTable(const std::vector<FixtureString>& strings)
    {
        modelcore::writeBytes(tableFile(), modelcore::stringTableXml(strings));
    }
    fs::path tableFile() const { return temp_ / "stringtable.xml"; }
    // Each call reads the file anew, so changes a table holds only in memory are not seen by a
    // later load.
    StringTable load() const { return StringTable::load(tableFile(), Edition::CL); }

    // The _locIDs of Language's String children, in order.
    static std::vector<std::string> ids(const StringTable& table)
    {
        // Parses the serialized output rather than looking into the table, so the ids listed are
        // the ones that would be written to disk.
        const auto document = xml::XmlDocument::parse(table.serialize(), xml::Layout::Compact);
        std::vector<std::string> ids;
        for (pugi::xml_node string : document.root().child("Language").children("String"))
            ids.push_back(xml::attributeText(string, 0));
        return ids;
    }

    testsupport::TempDir temp_;
    // The three nuggets name game ids 29435/29436, 25460/25461 and 36942/36943. The tests only
    // read them, to show that allocating in the table leaves the list alone.
    model::NuggetListDocument list_ = model::NuggetListDocument::parse(
        modelcore::listXml(Edition::CL, {{"17480", "Erster", "29435", "29436", "1"},
                                         {"17482", "Zweiter", "25460", "25461", "2"},
                                         {"17483", "Dritter", "36942", "36943", "3"}}),
        Edition::CL, "list");
    // at() throws for an index past the list's nuggets, which in this fixture means past the
    // third.
    pugi::xml_node nugget(std::size_t index) const { return list_.nuggets().at(index); }
};

TEST_F(StringTableTest, AllocatesTheTwoIdsAboveTheLastAndPointsTheNuggetToThem)
{
    writeTable(modelcore::classicGameStrings());
    StringTable table = load();

    const std::string rolloverBefore = xml::childText(nugget(0), "rolloverstringid");
    // The fixture table's last and highest id is 43565, so the pair is 43565 + 1 = 43566 for the
    // rollover and 43567 for the apply text.
    const model::StringPair pair = table.AllocateNuggetStrings("Ein Biber!", "[Spieler] hat Holz");

    EXPECT_EQ(pair.rolloverId, 43566);
    EXPECT_EQ(pair.applyId, 43567);
    // The table hands out the ids; writing them into a treasure is the list's business.
    EXPECT_EQ(xml::childText(nugget(0), "rolloverstringid"), rolloverBefore);
    // The two new Strings are appended after the existing ones in Language, in rollover-then-apply
    // order.
    EXPECT_EQ(ids(table), (std::vector<std::string>{"29435", "29436", "38180", "43565", "43566", "43567"}));
    EXPECT_EQ(table.text(43566), "Ein Biber!");
    // The apply text has its [Spieler] marker stored as %1s, while the rollover text on the line
    // above is stored as given.
    EXPECT_EQ(table.text(43567), "%1s hat Holz");
    EXPECT_TRUE(table.changed());
}

TEST_F(StringTableTest, TwoFirstSavesGiveTwoConsecutivePairs)
{
    writeTable(modelcore::classicGameStrings());
    StringTable table = load();
    // Allocation goes on from the pair handed out before, not from the ids in the file: the second
    // pair starts at 43567 + 1 = 43568.
    const auto first = table.AllocateNuggetStrings("a", "b");
    const auto second = table.AllocateNuggetStrings("c", "d");
    EXPECT_EQ(first.rolloverId, 43566);
    EXPECT_EQ(first.applyId, 43567);
    EXPECT_EQ(second.rolloverId, 43568);
    EXPECT_EQ(second.applyId, 43569);
    EXPECT_EQ(table.text(43568), "c");
}

TEST_F(StringTableTest, NewStringsAreCopiesOfTheLastWithTheirOtherAttributes)
{
    writeTable(modelcore::classicGameStrings());
    std::string bytes = modelcore::readBytes(tableFile());
    // Adds symbol="cLast" to the last String. The 14 replaced characters are exactly
    // _locID="43565".
    bytes.replace(bytes.find("_locID=\"43565\""), 14, "_locID=\"43565\" symbol=\"cLast\"");
    modelcore::writeBytes(tableFile(), bytes);
    StringTable table = load();

    table.AllocateNuggetStrings("a", "b");

    const std::string saved = table.serialize();
    // The new Strings copy the last String's other attributes and the file's tab indentation and
    // CR LF line ends, and are placed right before the closing Language tag.
    EXPECT_NE(saved.find("\t\t<String _locID=\"43566\" symbol=\"cLast\">a</String>\r\n"
                         "\t\t<String _locID=\"43567\" symbol=\"cLast\">b</String>\r\n\t</Language>"),
              std::string::npos)
        << saved;
}

TEST_F(StringTableTest, UpdatingReplacesTheTextsAndAppendsNothing)
{
    writeTable(modelcore::classicGameStrings());
    StringTable table = load();
    table.AllocateNuggetStrings("alt", "alt");
    const auto before = ids(table);

    // The pair is named by its two ids. Both [SPIELER] and [spieler] become %1s.
    table.UpdateNuggetStrings({43566, 43567}, "Neuer Text", "[SPIELER] und [spieler]");

    // The same ids in the same order, so updating neither adds nor moves a String.
    EXPECT_EQ(ids(table), before);
    EXPECT_EQ(table.text(43566), "Neuer Text");
    EXPECT_EQ(table.text(43567), "%1s und %1s");
}

// Of two Strings with one id the first is the one read and changed, also once new strings were
// added; an id written with a leading zero is another text and names no string.
TEST_F(StringTableTest, AnIdFoundTwiceNamesItsFirstStringAndALeadingZeroNamesNone)
{
    // The duplicate 43570 and the id written as "043571" set up the two rules this test checks,
    // and 43572 is the highest numeric id.
    writeTable({{"100", "Spiel"}, {"43570", "erster"}, {"43570", "zweiter"}, {"043571", "null"}, {"43572", "letzter"}});
    StringTable table = load();
    EXPECT_EQ(table.text(43570), "erster");
    // text returns std::nullopt when no String carries exactly that id.
    EXPECT_EQ(table.text(43571), std::nullopt);

    const model::StringPair pair = table.AllocateNuggetStrings("neu", "neu");
    table.UpdateNuggetStrings({43570, 43572}, "geändert", "auch");

    // The next pair starts at 43572 + 1 = 43573.
    EXPECT_EQ(pair.rolloverId, 43573);
    EXPECT_EQ(table.text(43570), "geändert");
    EXPECT_EQ(table.text(43573), "neu");
    const std::string written = table.serialize();
    // Only the first String with id 43570 took the new text; the second one is still in the output
    // unchanged.
    EXPECT_NE(written.find(">zweiter<"), std::string::npos) << "the second String of the id stays as it was";
}

TEST_F(StringTableTest, FreedIdsAreHandedOutAgainOnlyAtTheEnd)
{
    writeTable(modelcore::classicGameStrings());
    StringTable table = load();
    table.AllocateNuggetStrings("A", "A");                // 43566, 43567
    table.AllocateNuggetStrings("B", "B");                // 43568, 43569
    table.RemoveOwnPair({43568, 43569}, InstalledStrings()); // the last pair
    // Freeing the last pair lowers the highest id back to 43567, so its ids 43568/43569 are handed
    // out again.
    EXPECT_EQ(table.AllocateNuggetStrings("C", "C").rolloverId, 43568);

    table.RemoveOwnPair({43566, 43567}, InstalledStrings()); // a pair in the middle
    const auto next = table.AllocateNuggetStrings("D", "D");
    // With the middle pair removed, the highest id is 43569, so the next pair is 43570/43571. The
    // gap left at 43566/43567 is not refilled.
    EXPECT_EQ(next.rolloverId, 43570);
    EXPECT_EQ(next.applyId, 43571);
    EXPECT_EQ(ids(table), (std::vector<std::string>{"29435", "29436", "38180", "43565", "43568", "43569",
                                                    "43570", "43571"}));
}

TEST_F(StringTableTest, AllocatesAboveAHigherIdThatIsNotLast)
{
    // Ids in the game's tables are not sorted; the last one is not always the highest.
    writeTable({{"50000", "hoch"}, {"29435", "a"}, {"43565", "zuletzt"}});
    StringTable table = load();
    const auto pair = table.AllocateNuggetStrings("x", "y");
    // 50000 + 1 = 50001 and 50002, although 43565 is the last String.
    EXPECT_EQ(pair.rolloverId, 50001);
    EXPECT_EQ(pair.applyId, 50002);
    EXPECT_EQ(table.text(50000), "hoch");
}

TEST_F(StringTableTest, StringsOfTheGameAreNeverRemoved)
{
    writeTable(modelcore::classicGameStrings());
    StringTable table = load();
    // For these game ids RemoveOwnPair returns false and leaves the table unchanged, so serialize
    // gives back the loaded bytes.
    EXPECT_FALSE(table.RemoveOwnPair({29435, 29436}, InstalledStrings()));
    EXPECT_FALSE(table.changed());
    EXPECT_EQ(table.serialize(), table.originalBytes());
    // Updating the same game ids throws instead of quietly doing nothing.
    EXPECT_THROW(table.UpdateNuggetStrings({29435, 29436}, "x", "y"), model::ModelError);
}

TEST_F(StringTableTest, AnOwnRolloverIdDoesNotTakeTheGamesApplyStringWithIt)
{
    writeTable({{"29435", "Spiel"}, {"43565", "Spiel"}, {"43566", "eigen"}});
    StringTable table = load();
    // In this mixed pair, rollover 43566 is an own id and apply 29435 is the game's. Only the own
    // String is removed.
    table.RemoveOwnPair({43566, 29435}, InstalledStrings());
    // An empty optional converts to false, meaning 43566 is gone.
    EXPECT_FALSE(table.text(43566));
    EXPECT_EQ(table.text(29435), "Spiel");
}

TEST_F(StringTableTest, RemovingAllocatedStringsGivesBackTheFileByteForByte)
{
    writeTable(modelcore::classicGameStrings());
    StringTable table = load();
    const auto pair = table.AllocateNuggetStrings("Text", "Text");
    table.RemoveOwnPair(pair, InstalledStrings());
    // Allocating then removing the same pair restores the file byte for byte, layout included.
    EXPECT_EQ(table.serialize(), modelcore::readBytes(tableFile()));
}

TEST(StringTableText, ReplacesEveryPlayerMarkerInAnyLetterCase)
{
    const struct {
        const char* apply;
        const char* stored;
    } cases[] = {
        {"[Spieler] hat einen Schatz gefunden - aber keiner weiß was er gefunden hat.....",
         "%1s hat einen Schatz gefunden - aber keiner weiß was er gefunden hat....."},
        {"[SPIELER] fand Gold, [spieler] jubelt, [SpIeLeR]!", "%1s fand Gold, %1s jubelt, %1s!"},
        {"[Spieler[Spieler]]", "[Spieler%1s]"},
        {"Spieler ohne Klammern, [Spieler", "Spieler ohne Klammern, [Spieler"},
        {"", ""},
    };
    // Markers are replaced in any letter case. In "[Spieler[Spieler]]" only the inner, complete
    // marker is replaced, an unclosed "[Spieler" stays, and an empty text stays empty.
    for (const auto& expected : cases)
        EXPECT_EQ(StringTable::GameApplyText(expected.apply), expected.stored);
}

// One broken table, with the stage at which it must fail.
struct BrokenTable {
    const char* label;
    std::string bytes; // empty: no file at all
    bool loads;        // false: load() itself fails
};

TEST(StringTableFailure, BrokenTablesFailWithAGermanMessage)
{
    const BrokenTable cases[] = {
        {"missing", "", false},
        {"malformed", "<StringTable><Language><String _locID=\"1\">x</Language></StringTable>", false},
        {"without Language", "<StringTable><Sprache/></StringTable>", false},
        {"last id not a number", modelcore::stringTableXml({{"43565", "a"}, {"abc", "b"}}), true},
        {"last element not a String",
         "<StringTable><Language><String _locID=\"5\"/><Note/></Language></StringTable>", true},
        {"empty Language", "<StringTable><Language></Language></StringTable>", true},
    };
    for (const BrokenTable& broken : cases) {
        SCOPED_TRACE(broken.label);
        testsupport::TempDir temp;
        // For the missing case nothing is written, so load finds no file.
        if (!broken.bytes.empty())
            modelcore::writeBytes(temp / "stringtable.xml", broken.bytes);
        // A list parsed beside the table. Its first nugget's rolloverstringid must still be "1"
        // after the failure.
        auto list = model::NuggetListDocument::parse(
            modelcore::listXml(Edition::CL, {{"1", "n", "1", "2", "9"}}), Edition::CL, "list");
        try {
            // A table that loads must then fail on allocation. ADD_FAILURE is reached only when
            // neither step threw.
            StringTable table = StringTable::load(temp / "stringtable.xml", Edition::CL);
            EXPECT_TRUE(broken.loads);
            table.AllocateNuggetStrings("a", "b");
            ADD_FAILURE() << "allocated in a broken table";
        } catch (const model::ModelError& error) {
            // Every message, whether from load or from allocation, must contain "Stringtabelle".
            EXPECT_NE(std::string(error.what()).find("Stringtabelle"), std::string::npos) << error.what();
        }
        EXPECT_EQ(xml::childText(list.nuggets()[0], "rolloverstringid"), "1");
    }
}

// Updating a string that is gone fails; removing one that is gone (a table put back by hand)
// removes what is still there.
TEST(StringTableFailure, AMissingOwnStringFailsAnUpdateAndIsPassedOverByARemoval)
{
    testsupport::TempDir temp;
    modelcore::writeBytes(temp / "stringtable.xml",
                          modelcore::stringTableXml({{"43565", "a"}, {"43566", "b"}}));
    StringTable table = StringTable::load(temp / "stringtable.xml", Edition::CL);
    EXPECT_THROW(table.UpdateNuggetStrings({43566, 43567}, "x", "y"), model::ModelError);
    EXPECT_EQ(table.text(43566), "b");
    // Returns true because 43566 was there to remove. The missing 43567 is passed over without
    // error.
    EXPECT_TRUE(table.RemoveOwnPair({43566, 43567}, InstalledStrings()));
    EXPECT_FALSE(table.text(43566));
    EXPECT_EQ(table.text(43565), "a");
}

TEST(InstalledStrings, NamesTheIdsOfTheInstalledListOrEverythingWhenUnreadable)
{
    testsupport::TempDir temp;
    modelcore::writeBytes(temp / "nuggets.xml",
                          modelcore::listXml(Edition::AD, {{"17480", "n", "70525", "70526", "1"}}));
    modelcore::writeBytes(temp / "broken.xml", "<nuggetmanager><nuggets>");

    const auto installed = InstalledStrings::read(temp / "nuggets.xml");
    // An id named by the installed list is kept, and an id it does not name is not.
    EXPECT_TRUE(installed.keeps(70525));
    EXPECT_TRUE(installed.keeps(70526));
    EXPECT_FALSE(installed.keeps(70527));
    EXPECT_FALSE(InstalledStrings::read(temp / "none.xml").keeps(70525));
    EXPECT_FALSE(InstalledStrings::read({}).keeps(70525));
    EXPECT_TRUE(InstalledStrings::read(temp / "broken.xml").keeps(70527));
}

// Compares big files without gtest's line diff (which takes minutes on megabytes): the first
// difference and some bytes around it.
::testing::AssertionResult sameBytes(const std::string& actual, const std::string& expected)
{
    if (actual == expected)
        return ::testing::AssertionSuccess();
    std::size_t at = 0;
    // Stops at the first differing byte, or at the shorter length when one string is a prefix of
    // the other.
    while (at < actual.size() && at < expected.size() && actual[at] == expected[at])
        ++at;
    // The excerpt starts 80 bytes before the difference, clamped to 0, and substr clips its 200
    // bytes at the string's end. For example, a difference at byte 1000 shows bytes 920 to 1119,
    // and one at byte 30 shows from byte 0.
    const std::size_t from = at < 80 ? 0 : at - 80;
    return ::testing::AssertionFailure()
           << "sizes " << actual.size() << " and " << expected.size() << ", first difference at byte " << at
           << ":\n  actual:   " << actual.substr(from, 200) << "\n  expected: " << expected.substr(from, 200);
}

// The real table: everything outside the program's own strings stays as it was, byte for byte.
// The XML layer writes every attribute as a="x" (the real table has a few written a ="x"); that
// is the baseline the program's changes are compared with.
class RealStringTableTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        const auto source = testsupport::realDataFile("stringtabley.xml");
        // Without the real file the test is skipped rather than failed.
        if (!source)
            GTEST_SKIP()
                << "real game file stringtabley.xml not found beside the project (../shared/realdata)";
        // The folders sit in an optional so that a skipped SetUp never builds them. Each test gets
        // fresh copies in its own temporary directory.
        folders_.emplace(temp_.path(), Edition::AD);
        fs::copy_file(*source, folders_->profile.StringTablePath);
        // The real file is kept read-only; a game's table is writable, and a read-only one is refused.
        fs::permissions(folders_->profile.StringTablePath, fs::perms::owner_write, fs::perm_options::add);
        original_ = modelcore::readBytes(folders_->profile.StringTablePath);
        // The baseline is the table loaded and serialized with no change, which is what every
        // later comparison expects outside the own strings.
        baseline_ = StringTable::load(folders_->profile.StringTablePath, Edition::AD).serialize();
        // The list's one nugget names the game ids 29435/29436.
        modelcore::writeBytes(listFile(), modelcore::listXml(Edition::AD, {{"17480", "Schatz 1", "29435",
                                                                            "29436", "454295242683912"}}));
    }
    fs::path listFile() const { return folders_->profile.ListFile("Real"); }
    std::string tableBytes() const { return modelcore::readBytes(folders_->profile.StringTablePath); }

    // Every String of `before`, in order, with its attributes and text, is in `after`; `after`
    // has `added` more at the end.
    static void expectSameStrings(const std::string& before, const std::string& after, std::size_t added)
    {
        const auto a = xml::XmlDocument::parse(before, xml::Layout::Compact);
        const auto b = xml::XmlDocument::parse(after, xml::Layout::Compact);
        // The walk goes over every child of Language, comments and other nodes included, stepping
        // through both documents together.
        pugi::xml_node x = a.root().child("Language").first_child();
        pugi::xml_node y = b.root().child("Language").first_child();
        std::size_t compared = 0;
        for (; x; x = x.next_sibling(), y = y.next_sibling(), ++compared) {
            ASSERT_TRUE(y) << "missing after " << compared << " strings";
            std::ostringstream xs, ys;
            // format_raw prints each node with no added layout, so attributes and text are
            // compared exactly.
            x.print(xs, "", pugi::format_raw);
            y.print(ys, "", pugi::format_raw);
            ASSERT_EQ(xs.str(), ys.str()) << "string " << compared;
        }
        std::size_t extra = 0;
        for (; y; y = y.next_sibling())
            ++extra;
        EXPECT_EQ(extra, added);
    }

    testsupport::TempDir temp_;
    std::optional<modelcore::FixtureFolders> folders_;
    std::string original_;
    std::string baseline_;
};

TEST_F(RealStringTableTest, TheBaselineDiffersFromTheFileOnlyInAttributeSpacing)
{
    // getline splits on '\n' only, so a CR stays part of each line on both sides.
    std::istringstream originalLines(original_), baselineLines(baseline_);
    std::string a, b;
    std::size_t differing = 0;
    while (std::getline(originalLines, a)) {
        ASSERT_TRUE(std::getline(baselineLines, b));
        if (a == b)
            continue;
        ++differing;
        // Spaces before '=' are removed only inside the first tag, before the first '>'. The
        // search restarts at the same position after each erase, so runs of spaces are all
        // removed.
        const std::size_t tagEnd = a.find('>');
        for (std::size_t at = a.find(" ="); at != std::string::npos && at < tagEnd; at = a.find(" =", at))
            a.erase(at, 1);
        EXPECT_EQ(a, b);
    }
    EXPECT_FALSE(std::getline(baselineLines, b));
    // The real table has only a few lines written with a space before '='.
    EXPECT_LE(differing, 4u);
}

TEST_F(RealStringTableTest, AllocatingUpdatingAndRemovingChangesOnlyTheOwnStrings)
{
    // The position of the line end before the closing Language tag, where the own strings are
    // expected to go.
    const std::size_t end = baseline_.rfind("\r\n\t</Language>");
    ASSERT_NE(end, std::string::npos);
    // The expected file: the baseline with Strings 780920 and 780921 inserted before the closing
    // Language, in the real table's indentation and line ends.
    const auto withOwnStrings = [&](const std::string& rollover, const std::string& apply) {
        return baseline_.substr(0, end) + "\r\n\t\t<String _locID=\"780920\">" + rollover +
               "</String>\r\n\t\t<String _locID=\"780921\">" + apply + "</String>" + baseline_.substr(end);
    };

    {
        // Each update lives in its own block and is committed before the bytes on disk are
        // checked.
        model::ListAndTableUpdate update(folders_->profile, listFile());
        const auto pair = update.allocateNuggetStrings(update.list().nuggets()[0],
                                                               "Ein Schatz für dich", "[Spieler] fand ihn");
        EXPECT_EQ(pair.rolloverId, 780920);
        update.commit();
    }
    EXPECT_TRUE(sameBytes(tableBytes(), withOwnStrings("Ein Schatz für dich", "%1s fand ihn")));
    // Checked against the untouched original rather than the baseline: every existing String is
    // unchanged and exactly two were added.
    expectSameStrings(original_, tableBytes(), 2);

    {
        model::ListAndTableUpdate update(folders_->profile, listFile());
        const pugi::xml_node nugget = update.list().nuggets()[0];
        // The commit also wrote the new id into the list's first nugget.
        EXPECT_EQ(xml::childText(nugget, "rolloverstringid"), "780920");
        update.table().UpdateNuggetStrings({780920, 780921}, "Anders & neu", "<b>[spieler]</b>");
        update.commit();
    }
    // The ampersand and angle brackets are escaped in the file, and [spieler] is stored as %1s.
    EXPECT_TRUE(sameBytes(tableBytes(), withOwnStrings("Anders &amp; neu", "&lt;b&gt;%1s&lt;/b&gt;")));

    {
        model::ListAndTableUpdate update(folders_->profile, listFile());
        // Freeing the list's strings and committing brings the table back to the baseline byte for
        // byte.
        update.freeListStrings();
        update.commit();
    }
    EXPECT_TRUE(sameBytes(tableBytes(), baseline_));
    expectSameStrings(original_, tableBytes(), 0);
}

TEST_F(RealStringTableTest, ARealInstalledListIsReadThroughTheSameFunctions)
{
    TROVALIS_REQUIRE_REALDATA(installed, "nuggets.xml");
    const auto list = model::NuggetListDocument::load(installed, Edition::AD);
    ASSERT_FALSE(list.nuggets().empty());
    const pugi::xml_node first = list.nuggets()[0];
    // Its texts are in the real table, found by the same look-up as the program's own.
    const StringTable table = StringTable::load(folders_->profile.StringTablePath, Edition::AD);
    // stoll throws if the nugget's id text is not a number.
    const auto rollover = table.text(std::stoll(xml::childText(first, "rolloverstringid")));
    ASSERT_TRUE(rollover);
    EXPECT_FALSE(rollover->empty());
    // Every id that the installed list names is kept when a list is removed.
    const auto keep = InstalledStrings::read(installed);
    std::size_t named = 0;
    for (pugi::xml_node nugget : list.nuggets()) {
        for (const char* element : {"rolloverstringid", "applystringid"}) {
            // Ids that StringId::parse rejects are skipped. named counts only the ones that were
            // checked.
            if (const auto id = model::StringId::parse(xml::childText(nugget, element))) {
                EXPECT_TRUE(keep.keeps(*id)) << *id;
                ++named;
            }
        }
    }
    // At least one id must have been checked, so the loop cannot pass by checking nothing.
    EXPECT_GT(named, 0u);

}

} // namespace
