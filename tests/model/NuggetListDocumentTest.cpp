// SPDX-License-Identifier: GPL-3.0-or-later
#include "model/NuggetListDocument.h"

#include "model/ModelError.h"
#include "tests/model/ModelCoreFixtures.h"
#include "tests/support/RealData.h"
#include "tests/support/TempDir.h"
#include "xml/Query.h"

#include <gtest/gtest.h>

#include <sstream>

namespace {

namespace fs = std::filesystem;
using model::Edition;
using model::NuggetListDocument;
using modelcore::FixtureNugget;

// Builds the expected file bytes by putting CR LF after every line, the last included, so {"a",
// "b"} gives "a\r\nb\r\n" and the file ends with a line break.
std::string joinCrLf(const std::vector<std::string>& lines)
{
    std::string text;
    for (const std::string& line : lines)
        text += line + "\r\n";
    return text;
}

// One edition and the exact lines its empty list file must hold, joined with CR LF and compared
// byte for byte.
struct EmptyDocumentCase {
    Edition edition;
    std::vector<std::string> lines;
};

// CL and WC share a bare nuggets root; AD has a nuggetmanager root with a resource-mod header
// before an inner nuggets element, and its tabs are part of the expected bytes.
const EmptyDocumentCase kEmptyDocuments[] = {
    {Edition::CL, {"<?xml version=\"1.0\" encoding=\"utf-8\"?>", "<nuggets>", "</nuggets>"}},
    {Edition::WC, {"<?xml version=\"1.0\" encoding=\"utf-8\"?>", "<nuggets>", "</nuggets>"}},
    {Edition::AD,
     {"<?xml version=\"1.0\" encoding=\"utf-8\"?>", "<nuggetmanager>",
      "\t<resourcemodtech>YPHCJapaneseMonkCombat</resourcemodtech>", "\t<resourcemodentries>",
      "\t\t<resourcemodentry>", "\t\t\t<unittype>ypMonkJapanese</unittype>", "\t\t\t<modvalue>2.0</modvalue>",
      "\t\t</resourcemodentry>", "\t\t<resourcemodentry>", "\t\t\t<unittype>ypMonkJapanese2</unittype>",
      "\t\t\t<modvalue>2.0</modvalue>", "\t\t</resourcemodentry>", "\t</resourcemodentries>",
      "\t<resourcemod>2.0</resourcemod>", "\t\t<nuggets>", "\t\t</nuggets>", "\t</nuggetmanager>"}},
};

TEST(NuggetListDocument, CreateEmptyListFileWritesTheExactEmptyDocument)
{
    // Each edition gets its own temporary folder, so one edition's file cannot satisfy another's
    // check.
    for (const EmptyDocumentCase& expected : kEmptyDocuments) {
        SCOPED_TRACE(std::string(model::EditionCode(expected.edition)));
        testsupport::TempDir temp;
        modelcore::FixtureFolders folders(temp.path(), expected.edition);
        // An existing list of that name is replaced.
        modelcore::writeBytes(folders.profile.ListFile("My Nuggets 1"), "old content");

        // Replace mode must overwrite the "old content" file set up just before.
        NuggetListDocument::CreateEmptyListFile(folders.profile, "My Nuggets 1",
                                                model::ExistingListFile::Replace);

        const std::string bytes = modelcore::readBytes(folders.profile.ListFile("My Nuggets 1"));
        // A whole-byte comparison, so any change of line break, tab or header order fails here.
        EXPECT_EQ(bytes, joinCrLf(expected.lines));
        const auto loaded =
            NuggetListDocument::load(folders.profile.ListFile("My Nuggets 1"), expected.edition);
        EXPECT_TRUE(loaded.nuggets().empty());
        // "//nugget" searches the whole tree, so a nugget anywhere, not only where nuggets()
        // looks, would fail this.
        EXPECT_TRUE(xml::selectAll(loaded.root(), "//nugget").empty());
    }
}

// A list of that name that appeared after the player was asked (another program, another window)
// is not replaced without the player's word.
TEST(NuggetListDocument, CreateEmptyListFileKeepsAFileThePlayerDidNotAgreeToReplace)
{
    testsupport::TempDir temp;
    modelcore::FixtureFolders folders(temp.path(), Edition::AD);
    const std::filesystem::path file = folders.profile.ListFile("Neu");
    modelcore::writeBytes(file, "<nuggetmanager>fremd</nuggetmanager>");
    // A try block rather than EXPECT_THROW, so that the message can be checked; ADD_FAILURE marks
    // the case where the call returned.
    try {
        NuggetListDocument::CreateEmptyListFile(folders.profile, "Neu", model::ExistingListFile::Keep);
        ADD_FAILURE() << "replaced";
    } catch (const model::ModelError& error) {
        // The message must name the conflict ("bereits vorhanden") and the full path of the file.
        EXPECT_NE(std::string(error.what()).find("bereits vorhanden"), std::string::npos) << error.what();
        EXPECT_NE(std::string(error.what()).find(file.string()), std::string::npos) << error.what();
    }
    // Whatever was thrown, the foreign file keeps its bytes.
    EXPECT_EQ(modelcore::readBytes(file), "<nuggetmanager>fremd</nuggetmanager>");
}

TEST(NuggetListDocument, CreateEmptyListFileFailsWithAMessageWhenTheFolderIsMissing)
{
    testsupport::TempDir temp;
    // The profile is built from paths under the temporary folder that are never created, so the
    // file cannot be written and ModelError is expected.
    const model::EditionProfile profile = model::SelectEdition(Edition::CL, temp / "nowhere", temp / "game");
    EXPECT_THROW(NuggetListDocument::CreateEmptyListFile(profile, "Liste", model::ExistingListFile::Keep),
                 model::ModelError);
}

// Fields are mainid, name and two string ids, with no entry id, so these stand for catalogue
// entries.
std::vector<FixtureNugget> threeCatalogueNuggets()
{
    return {{"17480", "Schatz 1", "29435", "29436"},
            {"17482", "Schatz 2", "25460", "25461"},
            {"17483", "Schatz 3", "36942", "36943"}};
}

// In AD the nuggets lie under root/nuggets: "nugget" from the root finds none, "nuggets/nugget"
// finds all three, and nuggets() must take the edition's path.
TEST(NuggetListDocument, AsianNuggetsLieBelowNuggetsNotBelowTheRoot)
{
    const auto document = NuggetListDocument::parse(modelcore::listXml(Edition::AD, threeCatalogueNuggets()),
                                                    Edition::AD, "AD");
    EXPECT_TRUE(xml::selectAll(document.root(), "nugget").empty());
    EXPECT_EQ(xml::selectAll(document.root(), "nuggets/nugget").size(), 3u);
    EXPECT_EQ(document.nuggets().size(), 3u);
    // The classic path in an Asian document finds nothing, and the other way round.
    const auto classic = NuggetListDocument::parse(modelcore::listXml(Edition::CL, threeCatalogueNuggets()),
                                                   Edition::CL, "CL");
    EXPECT_EQ(classic.nuggets().size(), 3u);
    EXPECT_TRUE(xml::selectAll(classic.root(), "nuggets/nugget").empty());
}

// findByMainId matches the text exactly.
TEST(NuggetListDocument, FindsACatalogueNuggetByComparingItsMainidAsText)
{
    const auto catalogue = NuggetListDocument::parse(modelcore::listXml(Edition::CL, threeCatalogueNuggets()),
                                                     Edition::CL, "CL");
    const struct {
        const char* mainId;
        const char* name;
    } cases[] = {{"17482", "Schatz 2"}, {"17480", "Schatz 1"}, {"1748", nullptr},
                 {"017482", nullptr},   {"17482.0", nullptr},  {"", nullptr}};
    for (const auto& lookup : cases) {
        SCOPED_TRACE(lookup.mainId);
        const pugi::xml_node found = catalogue.findByMainId(lookup.mainId);
        if (lookup.name)
            EXPECT_EQ(xml::childText(found, "name"), lookup.name);
        else
            EXPECT_FALSE(found);
    }
}

// The second nugget also carries an entry id, type, unit and sentence key.
TEST(NuggetListDocument, FindsAListNuggetByEntryIdInEveryEdition)
{
    for (Edition edition : {Edition::CL, Edition::WC, Edition::AD}) {
        SCOPED_TRACE(std::string(model::EditionCode(edition)));
        const auto list = NuggetListDocument::parse(
            modelcore::listXml(edition, {{"17480", "Erster", "29435", "29436", "454295242683912"},
                                         {"17482", "Zweiter", "43566", "43567", "454295242800001", "AdjustHP",
                                          "NuggetCave", "A"}}),
            edition, "list");
        EXPECT_EQ(xml::childText(list.findByEntryId("454295242800001"), "name"), "Zweiter");
        // This id is the second one with its last digit dropped, so a prefix match would wrongly
        // find it.
        EXPECT_FALSE(list.findByEntryId("45429524280000"));
        // A text holding quotes is taken as an id like any other and must match no nugget.
        EXPECT_FALSE(list.findByEntryId("x' or '1'='1"));
        EXPECT_EQ(list.entryIds(), (std::set<std::string>{"454295242683912", "454295242800001"}));
    }
}

// The fields after the entry id are type, unit and sentence key; only the second nugget has a
// sentence key, which is why only its row counts as saved.
TEST(NuggetListDocument, GivesTheGridRowsInDocumentOrder)
{
    const auto list = NuggetListDocument::parse(
        modelcore::listXml(Edition::AD, {{"17480", "Erster", "29435", "29436", "111"},
                                         {"17491", "Zweiter", "70525", "70526", "222", "SpawnUnit",
                                          "ypNuggetAbandonedShrine", "B"}}),
        Edition::AD, "list");
    const auto listRows = list.listRows();
    ASSERT_EQ(listRows.size(), 2u);
    EXPECT_EQ(listRows[1].name, "Zweiter");
    EXPECT_EQ(listRows[1].nuggetUnit, "ypNuggetAbandonedShrine");
    EXPECT_EQ(listRows[1].typeText, "SpawnUnit");
    EXPECT_EQ(listRows[1].type, model::TreasureType::SpawnUnit) << "the type is read with the row";
    // listRows keys rows by entry id, while catalogueRows keys them by mainid ("17480", "17491").
    EXPECT_EQ(listRows[1].key, "222");
    EXPECT_TRUE(listRows[1].saved);
    EXPECT_FALSE(listRows[0].saved);
    const auto catalogueRows = list.catalogueRows();
    EXPECT_EQ(catalogueRows[0].key, "17480");
    EXPECT_EQ(catalogueRows[1].key, "17491");
}

TEST(NuggetListDocument, AnAppendedNuggetGoesWhereNewNuggetsGoAndTheHeaderStays)
{
    const auto catalogue = NuggetListDocument::parse(modelcore::listXml(Edition::AD, threeCatalogueNuggets()),
                                                     Edition::AD, "cat");
    auto list =
        NuggetListDocument::parse(NuggetListDocument::EmptyDocumentText(Edition::AD), Edition::AD, "list");
    // Prints every root child except nuggets in raw format, so the AD resource-mod header can be
    // compared before and after.
    const auto header = [](const NuggetListDocument& document) {
        std::ostringstream text;
        for (pugi::xml_node child : document.root().children()) {
            if (std::string_view(child.name()) != "nuggets")
                child.print(text, "", pugi::format_raw);
        }
        return text.str();
    };
    const std::string before = header(list);

    // Appended in the order 17483, then 17480, not by mainid; the reread rows must keep that
    // order.
    list.appendCopy(catalogue.findByMainId("17483"));
    list.appendCopy(catalogue.findByMainId("17480"));
    // Rereading the serialized text checks what would be written, not only the tree in memory.
    const auto reread = NuggetListDocument::parse(list.serialize(), Edition::AD, "saved");

    EXPECT_EQ(header(reread), before);
    ASSERT_EQ(reread.nuggets().size(), 2u);
    // Appended copies must land inside the nuggets element, not beside the header.
    EXPECT_EQ(std::string(reread.nuggets()[0].parent().name()), "nuggets");
    EXPECT_EQ(reread.catalogueRows()[0].key, "17483");
    EXPECT_EQ(reread.catalogueRows()[1].key, "17480");
}

TEST(NuggetListDocument, MissingOrMalformedListsFailWithAMessage)
{
    testsupport::TempDir temp;
    // The nugget element is never closed, so parsing fails.
    modelcore::writeBytes(temp / "broken.xml", "<nuggets><nugget></nuggets>");
    EXPECT_THROW(NuggetListDocument::load(temp / "missing.xml", Edition::CL), model::ModelError);
    EXPECT_THROW(NuggetListDocument::load(temp / "broken.xml", Edition::CL), model::ModelError);
}

// Advances by one character after each hit, so overlapping hits count: "aaa" holds "aa" twice.
std::size_t occurrences(const std::string& text, const std::string& what)
{
    std::size_t count = 0;
    for (std::size_t at = text.find(what); at != std::string::npos; at = text.find(what, at + 1))
        ++count;
    return count;
}

TEST(NuggetListDocument, ReadsTheNuggetsOfARealInstalledList)
{
    TROVALIS_REQUIRE_REALDATA(file, "nuggets.xml");
    const std::string bytes = modelcore::readBytes(file);
    const auto list = NuggetListDocument::load(file, Edition::AD);

    const auto rows = list.listRows();
    // Start tags "<nugget>" and "<nugget " are counted in the raw bytes; "<nuggets>" matches
    // neither, so the container is not counted.
    ASSERT_EQ(rows.size(), occurrences(bytes, "<nugget>") + occurrences(bytes, "<nugget "));
    ASSERT_FALSE(rows.empty());
    // Takes the text between the first opening and closing tag of an element in the raw file; the
    // +2 skips '<' and '>', so for "name" the text starts six characters after the tag.
    const auto textOf = [&](const std::string& element) {
        const std::size_t start = bytes.find("<" + element + ">") + element.size() + 2;
        return bytes.substr(start, bytes.find("</" + element + ">", start) - start);
    };
    // Compared with the first occurrence in the file, so rows[0] must be the first nugget in
    // document order.
    EXPECT_EQ(rows[0].name, textOf("name"));
    EXPECT_EQ(rows[0].nuggetUnit, textOf("nuggetunit"));
    EXPECT_EQ(rows[0].typeText, textOf("type"));
    EXPECT_EQ(xml::childText(list.nuggets()[0], "rolloverstringid"), textOf("rolloverstringid"));
    EXPECT_TRUE(xml::selectAll(list.root(), "nugget").empty());
}

} // namespace

namespace {

// The edition a document is loaded for, the document, and the root name the error must quote.
struct WrongRoot {
    Edition edition;
    const char* document;
    const char* found;
};

// A document whose root is not the one of the edition's empty document is refused with the file
// and the element found, whether it holds treasures or not.
TEST(NuggetListDocument, AListWithAnotherRootIsRefusedNamingFileAndElement)
{
    // CL gets a foreign root, WC gets AD's root, and AD gets the CL/WC root, so a root valid in
    // another edition is refused too.
    const WrongRoot cases[] = {
        {Edition::CL,
         "<schaetze><nugget org=\"false\" id=\"1\" str=\"\" sec=\"false\"><name>a</name></nugget></schaetze>",
         "schaetze"},
        {Edition::WC, "<nuggetmanager><nuggets/></nuggetmanager>", "nuggetmanager"},
        {Edition::AD, "<nuggets><nugget><name>a</name></nugget></nuggets>", "nuggets"},
    };
    for (const WrongRoot& wrong : cases) {
        SCOPED_TRACE(wrong.found);
        testsupport::TempDir temp;
        const auto file = temp / "Meine Liste.xml";
        modelcore::writeBytes(file, wrong.document);
        try {
            NuggetListDocument::load(file, wrong.edition);
            ADD_FAILURE() << "loaded";
        } catch (const model::ModelError& error) {
            const std::string text = error.what();
            EXPECT_NE(text.find(file.string()), std::string::npos) << text;
            // The message must hold the file path, the found root in »« quotes and the word
            // "Wurzelelement".
            EXPECT_NE(text.find(std::string("»") + wrong.found + "«"), std::string::npos) << text;
            EXPECT_NE(text.find("Wurzelelement"), std::string::npos) << text;
        }
        // parse without a file refuses the same documents.
        EXPECT_THROW(NuggetListDocument::parse(wrong.document, wrong.edition, "x"), model::ModelError);
    }
    // Each edition's own empty document still parses, so the root check does not refuse
    // everything.
    for (Edition edition : {Edition::CL, Edition::WC, Edition::AD})
        EXPECT_NO_THROW(
            NuggetListDocument::parse(NuggetListDocument::EmptyDocumentText(edition), edition, "x"));
}

} // namespace
