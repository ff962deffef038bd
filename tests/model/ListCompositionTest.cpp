// SPDX-License-Identifier: GPL-3.0-or-later
#include "model/ListComposition.h"

#include "model/ListAndTableUpdate.h"
#include "model/ModelError.h"
#include "model/NuggetListDocument.h"
#include "model/StringTable.h"

#include "tests/model/ModelCoreFixtures.h"
#include "tests/support/TempDir.h"
#include "xml/Query.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <sstream>

namespace {

namespace fs = std::filesystem;
using model::Edition;
using model::ListComposition;
using model::NuggetListDocument;
using model::TransferMode;
using modelcore::FixtureNugget;
using std::chrono::milliseconds;

// Catalogue nuggets get main ids from 17480, names "Schatz n" and string pairs 29000+2i and
// 29001+2i. For example, i = 2 gives 17482, "Schatz 3", 29004 and 29005. No entry id is given.
std::vector<FixtureNugget> catalogueNuggets(std::size_t count)
{
    std::vector<FixtureNugget> nuggets;
    for (std::size_t i = 0; i < count; ++i) {
        const std::string number = std::to_string(i + 1);
        nuggets.push_back({std::to_string(17480 + i), "Schatz " + number, std::to_string(29000 + 2 * i),
                           std::to_string(29001 + 2 * i)});
    }
    return nuggets;
}

// Raw printing drops indentation, so two nodes compare by content alone.
std::string printed(pugi::xml_node node)
{
    std::ostringstream text;
    node.print(text, "", pugi::format_raw);
    return text.str();
}

// An edition's work and game folders with a catalogue, a list, a string table and a composition
// whose pauses are recorded instead of slept.
class Composition {
public:
    // The constructor writes the catalogue of catalogueSize nuggets, the list and the string table
    // into the edition's folders.
    Composition(const fs::path& root, Edition edition, std::size_t catalogueSize,
                const std::vector<FixtureNugget>& listNuggets,
                const std::vector<modelcore::FixtureString>& strings)
        : folders(root, edition)
    {
        modelcore::writeBytes(profile().OriginalCataloguePath,
                              modelcore::listXml(edition, catalogueNuggets(catalogueSize)));
        modelcore::writeBytes(listFile(), modelcore::listXml(edition, listNuggets));
        modelcore::writeBytes(profile().StringTablePath, modelcore::stringTableXml(strings));
    }

    const model::EditionProfile& profile() const { return folders.profile; }
    fs::path listFile() const { return profile().ListFile("Meine Liste"); }
    // Each call builds a new ListComposition sharing ids and pauses. The callback appends the
    // requested pause instead of sleeping, so tests can count pauses.
    ListComposition composition()
    {
        return ListComposition(profile(), "Meine Liste", ids,
                               [this](milliseconds pause) { pauses.push_back(pause); });
    }
    NuggetListDocument list() const { return NuggetListDocument::load(listFile(), *profile().edition); }
    std::string listBytes() const { return modelcore::readBytes(listFile()); }
    std::string tableBytes() const { return modelcore::readBytes(profile().StringTablePath); }
    model::StringTable table() const
    {
        return model::StringTable::load(profile().StringTablePath, *profile().edition);
    }

    modelcore::FixtureFolders folders;
    // The clock is fixed 480000 hours after the system clock's epoch, so every composition sees
    // the same time.
    model::EntryIdSource ids{
        [] { return std::chrono::system_clock::time_point(std::chrono::hours(480000)); }};
    std::vector<milliseconds> pauses;
};

// Requires at least one character, all digits. The unsigned char parameter keeps isdigit defined
// for bytes above 127.
bool digitsOnly(const std::string& id)
{
    return !id.empty() && std::all_of(id.begin(), id.end(), [](unsigned char c) { return std::isdigit(c); });
}

TEST(AddNuggetsToList, OneCopiesTheSelectedCatalogueNuggetEachTimeWithItsOwnId)
{
    testsupport::TempDir temp;
    Composition setup(temp.path(), Edition::CL, 3, {}, modelcore::classicGameStrings());
    auto composition = setup.composition();

    // Adding the same main id twice succeeds both times and yields two copies.
    EXPECT_TRUE(composition.AddNuggetsToList(TransferMode::One, "17482"));
    EXPECT_TRUE(composition.AddNuggetsToList(TransferMode::One, "17482"));

    const auto list = setup.list();
    const auto rows = list.listRows();
    ASSERT_EQ(rows.size(), 2u);
    EXPECT_EQ(rows[0].name, "Schatz 3");
    EXPECT_EQ(rows[1].name, "Schatz 3");
    EXPECT_NE(rows[0].key, rows[1].key);
    EXPECT_TRUE(digitsOnly(rows[0].key) && digitsOnly(rows[1].key));
    // Each single add records one 50 ms pause.
    EXPECT_EQ(setup.pauses, (std::vector<milliseconds>{milliseconds(50), milliseconds(50)}));

    // The copy differs from the catalogue nugget only in org and id.
    const auto catalogue = NuggetListDocument::load(setup.profile().OriginalCataloguePath, Edition::CL);
    // The expected copy is the catalogue node with attribute 0 set to "false" and attribute 1 set
    // to the copy's new key.
    pugi::xml_node expected = catalogue.findByMainId("17482");
    xml::setAttributeAt(expected, 0, "false");
    xml::setAttributeAt(expected, 1, rows[0].key);
    EXPECT_EQ(printed(list.nuggets()[0]), printed(expected));
}

TEST(AddNuggetsToList, AllAppendsEveryCatalogueNuggetNumberedAfterTheListsOwn)
{
    // Both editions are run, and the AD one also checks its resourcemodentries header.
    for (Edition edition : {Edition::CL, Edition::AD}) {
        SCOPED_TRACE(std::string(model::EditionCode(edition)));
        testsupport::TempDir temp;
        const std::vector<FixtureNugget> present = {{"17480", "Mein Erster", "29000", "29001", "11"},
                                                    {"17481", "Mein Zweiter", "29002", "29003", "12"},
                                                    {"17482", "Mein Dritter", "29004", "29005", "13"}};
        Composition setup(temp.path(), edition, 15, present, modelcore::classicGameStrings());
        // The header is captured before the add, so the AD check can demand it unchanged.
        const std::string headerBefore = printed(setup.list().root().child("resourcemodentries"));

        EXPECT_TRUE(setup.composition().AddNuggetsToList(TransferMode::All));

        const auto list = setup.list();
        const auto rows = list.listRows();
        // The 3 nuggets already present plus 15 copies make 18.
        ASSERT_EQ(rows.size(), 18u);
        std::set<std::string> ids;
        for (std::size_t i = 0; i < rows.size(); ++i) {
            ids.insert(rows[i].key);
            // From index 3 on come the copies, in catalogue order: index 3 is "Schatz 4"? No,
            // index i holds "Schatz " followed by i+1, with org "false" and a digits-only id.
            if (i >= 3) {
                EXPECT_EQ(rows[i].name, "Schatz " + std::to_string(i + 1));
                EXPECT_TRUE(digitsOnly(rows[i].key)) << rows[i].key;
                EXPECT_EQ(xml::attributeText(list.nuggets()[i], 0), "false");
            }
        }
        EXPECT_EQ(ids.size(), 18u);
        EXPECT_EQ(rows[0].name, "Mein Erster");
        // The first copy, at index 3, keeps main id 17480 of the first catalogue nugget.
        EXPECT_EQ(list.catalogueRows()[3].key, "17480");
        // An All add of 15 nuggets records 16 pauses: one of 50 ms first, then fifteen of 10 ms.
        EXPECT_EQ(setup.pauses.size(), 16u);
        EXPECT_EQ(setup.pauses.front(), milliseconds(50));
        EXPECT_EQ(std::count(setup.pauses.begin(), setup.pauses.end(), milliseconds(10)), 15);
        if (edition == Edition::AD) {
            EXPECT_EQ(printed(list.root().child("resourcemodentries")), headerBefore);
        }
    }
}

// A list laid out by hand (a blank line, two spaces a level, a comment, single quotes, a character
// reference) keeps its bytes: a treasure copied in goes at the end, indented like its neighbour,
// and removing it again gives the file back as it was.
TEST(AddNuggetsToList, AHandWrittenListKeepsItsBytesAndTheCopyIsIndentedLikeItsNeighbours)
{
    testsupport::TempDir temp;
    Composition setup(temp.path(), Edition::CL, 3, {}, modelcore::classicGameStrings());
    // The file ends with CRLF, and the copy must use the same line ends.
    const std::string end = "</nuggets>\r\n";
    const std::string handWritten = "<?xml version=\"1.0\" encoding=\"utf-8\"?>\r\n\r\n<nuggets>\r\n"
                                    "  <!-- meine -->\r\n"
                                    "  <nugget org=\"false\" id='11' str=\"\" sec=\"false\">\r\n"
                                    "    <name>M&#252;nzen</name>\r\n"
                                    "    <mainid></mainid>\r\n"
                                    "  </nugget>\r\n" +
                                    end;
    modelcore::writeBytes(setup.listFile(), handWritten);

    ASSERT_TRUE(setup.composition().AddNuggetsToList(TransferMode::One, "17482"));
    const std::string added = setup.listBytes();
    // Everything before the closing tag must come back byte for byte.
    const std::string kept = handWritten.substr(0, handWritten.size() - end.size());
    ASSERT_EQ(added.substr(0, kept.size()), kept);
    std::istringstream copy(added.substr(kept.size()));
    std::vector<std::string> lines;
    for (std::string line; std::getline(copy, line);)
        lines.push_back(line);
    // getline splits at LF and leaves each CR. Thirteen lines are the opening nugget tag, ten
    // child lines, the closing nugget tag and the closing root tag.
    ASSERT_EQ(lines.size(), 13u) << added;
    EXPECT_EQ(lines.front().rfind("  <nugget org=\"false\" id=\"", 0), 0u);
    for (std::size_t i = 1; i + 2 < lines.size(); ++i)
        EXPECT_EQ(lines[i].rfind("    <", 0), 0u) << lines[i];
    EXPECT_EQ(lines[lines.size() - 2], "  </nugget>\r");
    EXPECT_EQ(lines.back(), "</nuggets>\r");

    // Row 1 is the copy. Removing it must restore the hand-written bytes exactly.
    ASSERT_TRUE(setup.composition().RemoveNuggetsFromList(TransferMode::One, setup.list().listRows()[1].key));
    EXPECT_EQ(setup.listBytes(), handWritten);
}

TEST(AddNuggetsToList, NothingToCopyWritesNothing)
{
    testsupport::TempDir temp;
    Composition setup(temp.path(), Edition::WC, 2, {}, modelcore::classicGameStrings());
    const std::string before = setup.listBytes();
    // The recorder captures every file write, so an empty written list shows that nothing was
    // written.
    modelcore::RecordingActions recorder;
    auto composition = setup.composition();
    // An unknown main id and an empty id both return false.
    EXPECT_FALSE(composition.AddNuggetsToList(TransferMode::One, "99999"));
    EXPECT_FALSE(composition.AddNuggetsToList(TransferMode::One, ""));
    EXPECT_TRUE(recorder.written.empty());
    EXPECT_EQ(setup.listBytes(), before);
}

// A Classic list whose first nugget carries the game's strings and whose two others were saved
// (own strings 43566..43569), with the table that holds them.
class RemoveNuggetsTest : public ::testing::Test {
protected:
    // Nugget 101 uses the game's strings 29435/29436. Nuggets 102 and 103 use own pairs, which
    // recordOwnPair registers in the record as belonging to this list.
    RemoveNuggetsTest()
        : setup_(temp_.path(), Edition::CL, 3,
                 {{"17480", "Spiel", "29435", "29436", "101"},
                  {"17482", "Eigen eins", "43566", "43567", "102", "AdjustResource", "NuggetBeaver", "A"},
                  {"17483", "Eigen zwei", "43568", "43569", "103", "AdjustResource", "NuggetBeaver", "B"}},
                 ownStrings())
    {
        modelcore::recordOwnPair(setup_.profile(), "Meine Liste", "102", {43566, 43567});
        modelcore::recordOwnPair(setup_.profile(), "Meine Liste", "103", {43568, 43569});
    }

    static std::vector<modelcore::FixtureString> ownStrings()
    {
        auto strings = modelcore::classicGameStrings();
        for (const char* id : {"43566", "43567", "43568", "43569"})
            strings.push_back({id, std::string("Text ") + id});
        return strings;
    }
    // Only the ten ids after the threshold are probed. For example, 43565 checks 43566 through
    // 43575.
    std::vector<std::string> tableIdsAbove(long long threshold) const
    {
        std::vector<std::string> ids;
        for (long long id = threshold + 1; id <= threshold + 10; ++id) {
            if (setup_.table().text(id))
                ids.push_back(std::to_string(id));
        }
        return ids;
    }

    testsupport::TempDir temp_;
    Composition setup_;
};

TEST_F(RemoveNuggetsTest, OneRemovesTheNuggetAndFreesItsOwnStrings)
{
    // Removing 102 frees only 43566/43567. The pair of 103 and the game string 29435 remain.
    EXPECT_TRUE(setup_.composition().RemoveNuggetsFromList(TransferMode::One, "102"));
    const auto rows = setup_.list().listRows();
    ASSERT_EQ(rows.size(), 2u);
    EXPECT_EQ(rows[0].key, "101");
    EXPECT_EQ(rows[1].key, "103");
    EXPECT_EQ(tableIdsAbove(43565), (std::vector<std::string>{"43568", "43569"}));
    EXPECT_TRUE(setup_.table().text(29435));
}

TEST_F(RemoveNuggetsTest, OneWithTheGamesStringsLeavesTheTableAlone)
{
    const std::string table = setup_.tableBytes();
    // Such a nugget does not even need the table.
    fs::remove(setup_.profile().StringTablePath);
    EXPECT_TRUE(setup_.composition().RemoveNuggetsFromList(TransferMode::One, "101"));
    EXPECT_EQ(setup_.list().nuggets().size(), 2u);
    EXPECT_FALSE(fs::exists(setup_.profile().StringTablePath));
    modelcore::writeBytes(setup_.profile().StringTablePath, table);
}

TEST_F(RemoveNuggetsTest, AllLeavesTheEmptyDocumentAndOnlyTheGamesStrings)
{
    const std::string gameOnly = modelcore::stringTableXml(modelcore::classicGameStrings());
    // All leaves the edition's empty document and a table holding the game strings alone.
    EXPECT_TRUE(setup_.composition().RemoveNuggetsFromList(TransferMode::All));
    EXPECT_EQ(setup_.listBytes(), NuggetListDocument::EmptyDocumentText(Edition::CL));
    EXPECT_EQ(setup_.tableBytes(), gameOnly);
}

TEST_F(RemoveNuggetsTest, NothingToRemoveWritesNeitherFile)
{
    // With an empty list, All and an empty id return false without writing. A missing id "102"
    // throws ModelError, still with no write.
    modelcore::writeBytes(setup_.listFile(), NuggetListDocument::EmptyDocumentText(Edition::CL));
    modelcore::RecordingActions recorder;
    auto composition = setup_.composition();
    EXPECT_FALSE(composition.RemoveNuggetsFromList(TransferMode::All));
    EXPECT_FALSE(composition.RemoveNuggetsFromList(TransferMode::One, ""));
    EXPECT_TRUE(recorder.written.empty());
    EXPECT_THROW(composition.RemoveNuggetsFromList(TransferMode::One, "102"), model::ModelError);
    EXPECT_TRUE(recorder.written.empty());
}

TEST_F(RemoveNuggetsTest, StringsThatTheInstalledListNamesStay)
{
    // Strings named by the installed list are not freed. An installed list that cannot be parsed
    // keeps all four own strings.
    struct {
        const char* label;
        std::optional<std::string> installed;
        std::vector<std::string> remaining;
    } cases[] = {
        {"no list installed", std::nullopt, {}},
        {"the list itself installed", setup_.listBytes(), {"43566", "43567", "43568", "43569"}},
        {"another list naming one pair installed",
         modelcore::listXml(Edition::CL, {{"17483", "x", "43568", "43569", "7"}}),
         {"43568", "43569"}},
        {"an unreadable installed list",
         std::string("<nuggets><nugget>"),
         {"43566", "43567", "43568", "43569"}},
    };
    const std::string list = setup_.listBytes();
    const std::string table = setup_.tableBytes();
    const fs::path record = model::OwnStringRecord::PathIn(setup_.profile().WorkFolder);
    const std::string recordBytes = modelcore::readBytes(record);
    for (const auto& scenario : cases) {
        SCOPED_TRACE(scenario.label);
        // The list, table and record are written back each round, and the installed list is
        // removed or replaced. This way every scenario starts from the fixture's state.
        modelcore::writeBytes(setup_.listFile(), list);
        modelcore::writeBytes(setup_.profile().StringTablePath, table);
        modelcore::writeBytes(record, recordBytes);
        fs::remove(setup_.profile().InstalledListPath);
        if (scenario.installed)
            modelcore::writeBytes(setup_.profile().InstalledListPath, *scenario.installed);

        EXPECT_TRUE(setup_.composition().RemoveNuggetsFromList(TransferMode::All));
        EXPECT_EQ(tableIdsAbove(43565), scenario.remaining);
    }
}

TEST_F(RemoveNuggetsTest, DeletingAListRemovesItsOwnStringsOnly)
{
    // Deleting the list file also takes its own strings out of the table, leaving only the game's.
    ListComposition::DeleteListFile(setup_.profile(), "Meine Liste");
    EXPECT_FALSE(fs::exists(setup_.listFile()));
    EXPECT_EQ(setup_.tableBytes(), modelcore::stringTableXml(modelcore::classicGameStrings()));
}

// A table that lost one of the list's strings (put back by hand) does not keep the list from
// going: what is still there goes with it.
TEST_F(RemoveNuggetsTest, AListWhoseStringIsGoneFromTheTableCanStillBeDeleted)
{
    std::string table = setup_.tableBytes();
    // String 43567 is cut from the table by its exact line. Deletion must still succeed and remove
    // the three that remain.
    table.erase(table.find("\t\t<String _locID=\"43567\""),
                std::string("\t\t<String _locID=\"43567\">Text 43567</String>\r\n").size());
    modelcore::writeBytes(setup_.profile().StringTablePath, table);
    ListComposition::DeleteListFile(setup_.profile(), "Meine Liste");
    EXPECT_FALSE(fs::exists(setup_.listFile()));
    EXPECT_EQ(setup_.tableBytes(), modelcore::stringTableXml(modelcore::classicGameStrings()));
}

// Every way in which one of the two files cannot be read or written: afterwards both are as
// they were.
TEST_F(RemoveNuggetsTest, AFailureLeavesBothFilesUnchanged)
{
    // Each row names one operation and one way to fail. Every row must end in ModelError with the
    // list, table and record unchanged.
    enum class Operation { RemoveOne, RemoveAll, Delete };
    struct Failure {
        const char* label;
        Operation operation;
        std::string tableBytes; // replaces the table before the operation; empty: keep it
        bool failTableWrite = false;
        bool failListWrite = false;
        bool failRecordWrite = false;
    };
    const std::string table = setup_.tableBytes();
    const fs::path record = model::OwnStringRecord::PathIn(setup_.profile().WorkFolder);
    const std::string recordBytes = modelcore::readBytes(record);
    const Failure failures[] = {
        {"table cannot be written (one)", Operation::RemoveOne, "", true, false},
        {"list cannot be written (one)", Operation::RemoveOne, "", false, true},
        {"list cannot be written (all)", Operation::RemoveAll, "", false, true},
        {"table cannot be written (all)", Operation::RemoveAll, "", true, false},
        {"list cannot be deleted", Operation::Delete, "", false, true},
        {"malformed table", Operation::RemoveAll, "<StringTable><Language>", false, false},
        {"record cannot be written (one)", Operation::RemoveOne, "", false, false, true},
        {"record cannot be written (delete)", Operation::Delete, "", false, false, true},
        {"table without Language", Operation::RemoveOne, "<StringTable/>", false, false},
    };
    const std::string list = setup_.listBytes();
    for (const Failure& failure : failures) {
        SCOPED_TRACE(failure.label);
        modelcore::writeBytes(setup_.listFile(), list);
        // An empty tableBytes keeps the fixture's table, while a malformed table replaces it for
        // that row.
        const std::string tableBefore = failure.tableBytes.empty() ? table : failure.tableBytes;
        modelcore::writeBytes(setup_.profile().StringTablePath, tableBefore);
        modelcore::RecordingActions recorder;
        // Each row sets at most one flag. Were several set, the last assignment would decide which
        // path fails.
        if (failure.failTableWrite)
            recorder.failOn = setup_.profile().StringTablePath;
        if (failure.failListWrite)
            recorder.failOn = setup_.listFile();
        if (failure.failRecordWrite)
            recorder.failOn = record;

        // A return without throwing counts as a failure, because every row here must raise
        // ModelError.
        try {
            switch (failure.operation) {
            case Operation::RemoveOne:
                setup_.composition().RemoveNuggetsFromList(TransferMode::One, "102");
                break;
            case Operation::RemoveAll:
                setup_.composition().RemoveNuggetsFromList(TransferMode::All);
                break;
            case Operation::Delete:
                ListComposition::DeleteListFile(setup_.profile(), "Meine Liste");
                break;
            }
            ADD_FAILURE() << "no error";
        } catch (const model::ModelError& error) {
            // The error must carry a message and not be empty.
            EXPECT_FALSE(std::string(error.what()).empty());
        }
        // All three files must be byte-identical to their state before the operation.
        EXPECT_EQ(setup_.listBytes(), list);
        EXPECT_EQ(setup_.tableBytes(), tableBefore);
        EXPECT_EQ(modelcore::readBytes(record), recordBytes);
    }
}

TEST(ListAndTableUpdate, AnEditorSaveWhoseListCannotBeWrittenLeavesTheTableAsItWas)
{
    testsupport::TempDir temp;
    // The table's last id is 70524, so new strings go above it.
    Composition setup(temp.path(), Edition::AD, 1, {{"17480", "Schatz 1", "29435", "29436", "5"}},
                      {{"70524", "letzter des Spiels"}});
    const std::string table = setup.tableBytes();
    const std::string list = setup.listBytes();
    modelcore::RecordingActions recorder;
    recorder.failOn = setup.listFile();

    model::ListAndTableUpdate update(setup.profile(), setup.listFile());
    // Strings are allocated and the document is reindented before a commit whose list write is set
    // to fail.
    update.allocateNuggetStrings(update.list().findByEntryId("5"), "Text", "[Spieler]");
    xml::reindent(update.list().document().dom());
    EXPECT_THROW(update.commit(), model::ModelError);

    // The list fails while the new contents are staged: no file was replaced at all.
    EXPECT_TRUE(recorder.written.empty());
    EXPECT_EQ(setup.tableBytes(), table);
    EXPECT_EQ(setup.listBytes(), list);
}

TEST(ListAndTableUpdate, AnEditorSaveWritesBothFiles)
{
    testsupport::TempDir temp;
    Composition setup(temp.path(), Edition::AD, 1, {{"17480", "Schatz 1", "29435", "29436", "5"}},
                      {{"70524", "letzter des Spiels"}});
    model::ListAndTableUpdate update(setup.profile(), setup.listFile());
    update.allocateNuggetStrings(update.list().findByEntryId("5"), "Text", "[Spieler]!");
    update.commit();

    const pugi::xml_node nugget = setup.list().findByEntryId("5");
    // The new pair follows the table's last id 70524. The apply text "[Spieler]!" is stored as
    // "%1s!".
    EXPECT_EQ(xml::childText(nugget, "rolloverstringid"), "70525");
    EXPECT_EQ(xml::childText(nugget, "applystringid"), "70526");
    EXPECT_EQ(setup.table().text(70526), "%1s!");
}

} // namespace
