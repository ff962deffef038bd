// SPDX-License-Identifier: GPL-3.0-or-later
#include "model/ListImport.h"

#include "model/ModelError.h"
#include "model/NuggetListDocument.h"
#include "tests/support/TempDir.h"
#include "xml/Query.h"

#include <gtest/gtest.h>

#include <fstream>
#include <iterator>
#include <regex>
#include <set>

namespace {

namespace fs = std::filesystem;

// Reads a file whole in binary mode, so CR LF pairs and a byte-order mark reach the comparisons
// unchanged; a file that cannot be opened reads as an empty string.
std::string readAll(const fs::path& file)
{
    std::ifstream in(file, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// Writes in binary mode and truncates earlier content, so each loop case fully replaces the
// previous input file. A failed open is not reported.
void writeAll(const fs::path& file, const std::string& bytes)
{
    std::ofstream(file, std::ios::binary) << bytes;
}

// A moment per call, 20 ms apart, so that ids are made as in the program but predictably.
model::EntryIdSource steppingIds()
{
    // The start is the real clock, so the ids differ between runs and only their spacing is fixed.
    // Each call advances the shared moment before returning it, so no two calls on one source give
    // the same moment.
    auto moment = std::make_shared<std::chrono::system_clock::time_point>(std::chrono::system_clock::now());
    return model::EntryIdSource([moment] { return *moment += std::chrono::milliseconds(20); });
}

// The shape of a mod's list: the AD root, a blank line after the declaration, tabs, no attributes,
// a type in another letter case.
const std::string ModList = "<?xml version=\"1.0\" encoding=\"utf-8\"?>\r\n\r\n"
                            "<nuggetmanager>\r\n"
                            "\t<resourcemod>2.0</resourcemod>\r\n"
                            "\t<nuggets>\r\n"
                            "\t\t<nugget>\r\n\t\t\t<name>Blueberries</name>\r\n\t\t\t<type>adjustResource</type>\r\n"
                            "\t\t\t<maptype>newEngland</maptype>\r\n\t\t</nugget>\r\n"
                            "\t\t<nugget>\r\n\t\t\t<name>Cashews</name>\r\n\t\t\t<type>AdjustResource</type>\r\n"
                            "\t\t</nugget>\r\n"
                            "\t</nuggets>\r\n"
                            "</nuggetmanager>\r\n";

// Each test gets a fresh temporary folder with an empty lists subfolder and an AD profile filled
// in by hand. Only the edition, its code and the list folder are set, so these tests run the
// import with no other profile field.
class ListImportTest : public ::testing::Test {
protected:
    ListImportTest()
    {
        // Created up front because the import writes its copy here and the refusal test checks
        // that no file appears here.
        fs::create_directories(dir / "lists");
        profile.edition = model::Edition::AD;
        profile.EditionCode = "AD";
        profile.ListFolder = dir / "lists";
    }

    testsupport::TempDir dir;
    model::EditionProfile profile;
    // One stepping source serves every import within a test, so ids made in successive loop cases
    // keep rising and do not repeat.
    model::EntryIdSource ids = steppingIds();
};

// The game needs no ids, so real lists have none: the copy gets the four attributes the program
// reads by position, a fresh id each, and nothing else of the file changes.
TEST_F(ListImportTest, AListWithoutIdsGetsThemAndKeepsEveryOtherByte)
{
    writeAll(dir / "nuggets.xml", ModList);
    model::ListImport::ImportListFile(dir / "nuggets.xml", profile, "Mod", ids,
                                      model::ExistingListFile::Replace);

    const std::string copied = readAll(profile.ListFolder / "Mod.xml");
    // Matches the four attributes in the fixed order org, id, str, sec, with a numeric id.
    // Collecting the captured ids into a set makes the size check of two prove that both nuggets
    // got ids and that the ids differ.
    const std::regex attributes(R"re(<nugget org="false" id="(\d+)" str="" sec="false">)re");
    std::set<std::string> seen;
    for (auto match = std::sregex_iterator(copied.begin(), copied.end(), attributes); match != std::sregex_iterator();
         ++match)
        seen.insert((*match)[1]);
    EXPECT_EQ(seen.size(), 2u) << copied;
    // Turning each attributed tag back into a bare one must give the mod's exact bytes: the blank
    // line, tabs, CR LF and the lower-case type all survive.
    EXPECT_EQ(std::regex_replace(copied, attributes, "<nugget>"), ModList);
    EXPECT_EQ(readAll(dir / "nuggets.xml"), ModList) << "the file brought in stays as it was";

    // And the program finds each treasure by its id.
    const auto list = model::NuggetListDocument::load(profile.ListFolder / "Mod.xml", model::Edition::AD);
    // Each row's key is its id. Looking the id up again and comparing the name child shows the id
    // leads back to the same nugget.
    for (const model::NuggetRow& row : list.listRows())
        EXPECT_EQ(xml::childText(list.findByEntryId(row.key), "name"), row.name);
}

// Each case wraps one nugget in a minimal AD file and compares the whole copy with that file,
// where only the nugget's tag is swapped for the expected one.
TEST_F(ListImportTest, WhatTheCopyHoldsPerKindOfTreasure)
{
    const struct {
        const char* what;
        std::string nugget;
        // The attributes of the copy; "ID" stands for a fresh id.
        std::string expected;
    } cases[] = {
        {"a list of the program's own keeps its bytes", R"(<nugget org="false" id="7" str="" sec="false"/>)",
         R"(<nugget org="false" id="7" str="" sec="false"/>)"},
        {"saved by another player: marked never saved, its strings are not of this table",
         R"(<nugget org="false" id="7" str="B" sec="true"/>)", R"(<nugget org="false" id="7" str="" sec="false"/>)"},
        {"a technology saved elsewhere keeps an empty key and is marked all the same",
         R"(<nugget org="false" id="7" str="" sec="true"/>)", R"(<nugget org="false" id="7" str="" sec="false"/>)"},
        {"an empty id gets one", R"(<nugget org="false" id="" str="" sec="false"/>)",
         R"(<nugget org="false" id="ID" str="" sec="false"/>)"},
        {"other attributes stay behind the four", R"(<nugget mod="x"/>)",
         R"(<nugget org="false" id="ID" str="" sec="false" mod="x"/>)"},
        {"an id out of its place is put there", R"(<nugget id="7"/>)",
         R"(<nugget org="false" id="7" str="" sec="false"/>)"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        const std::string file = "<?xml version=\"1.0\"?>\r\n<nuggetmanager>\r\n\t<nuggets>\r\n\t\t" + c.nugget +
                                 "\r\n\t</nuggets>\r\n</nuggetmanager>\r\n";
        writeAll(dir / "in.xml", file);
        model::ListImport::ImportListFile(dir / "in.xml", profile, "Copy", ids,
                                          model::ExistingListFile::Replace);
        const std::string copied = readAll(profile.ListFolder / "Copy.xml");
        // Only ids of six or more digits become the ID placeholder. A kept short id such as 7 must
        // therefore appear as it was, and a fresh id matches ID only if it is that long.
        const std::string withoutFreshId = std::regex_replace(copied, std::regex(R"(id="\d{6,}")"), "id=\"ID\"");
        // Everything before the nugget is identical in input and copy. Replacing c.nugget.size()
        // bytes at the first "<nugget " therefore swaps exactly that tag.
        const std::size_t start = file.find("<nugget ");
        std::string expected = file;
        expected.replace(start, c.nugget.size(), c.expected);
        EXPECT_EQ(withoutFreshId, expected);
    }
}

// Keep is passed while no Refused.xml exists yet, so each refusal comes from reading the file, not
// from a name clash.
TEST_F(ListImportTest, AFileOfAnotherFormOrNoXmlIsRefusedAndNothingIsWritten)
{
    const struct {
        const char* what;
        std::string bytes;
    } cases[] = {
        {"the Classic root for an AD list", "<?xml version=\"1.0\"?>\r\n<nuggets>\r\n</nuggets>\r\n"},
        {"another root", "<?xml version=\"1.0\"?>\r\n<techtree/>\r\n"},
        {"no XML", "Blueberries, 80 food"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        writeAll(dir / "in.xml", c.bytes);
        // The error is thrown before anything is written; the existence check after it confirms
        // that no partial copy is left.
        EXPECT_THROW(model::ListImport::ImportListFile(dir / "in.xml", profile, "Refused", ids,
                                                       model::ExistingListFile::Keep),
                     model::ModelError);
        EXPECT_FALSE(fs::exists(profile.ListFolder / "Refused.xml"));
    }
    // A source file that does not exist is refused with the same error type.
    EXPECT_THROW(model::ListImport::ImportListFile(dir / "missing.xml", profile, "Refused", ids,
                                                   model::ExistingListFile::Keep),
                 model::ModelError);
}

// Only the nuggetmanager root identifies an edition. The nuggets root gives nullopt because
// Classic and WC share it, and an unreadable or unparsable file also gives nullopt instead of
// throwing.
TEST_F(ListImportTest, TheFormTellsTheAsianDynastiesOnly)
{
    writeAll(dir / "ad.xml", ModList);
    writeAll(dir / "cl.xml", "<?xml version=\"1.0\"?>\r\n<nuggets>\r\n</nuggets>\r\n");
    writeAll(dir / "broken.xml", "<nuggetmanager>");
    EXPECT_EQ(model::ListImport::EditionOfForm(dir / "ad.xml"), model::Edition::AD);
    EXPECT_EQ(model::ListImport::EditionOfForm(dir / "cl.xml"), std::nullopt) << "Classic and WC share the form";
    EXPECT_EQ(model::ListImport::EditionOfForm(dir / "broken.xml"), std::nullopt);
    EXPECT_EQ(model::ListImport::EditionOfForm(dir / "missing.xml"), std::nullopt);
}

// A list put into the list folder by hand: ids where they lack or repeat, the rest as it was.
TEST_F(ListImportTest, OpeningCompletesMissingAndSharedIdsOnly)
{
    // Two nuggets share id 5 and one has no attributes. The first holds str B and sec true, which
    // an import resets but completing on opening must keep.
    const fs::path list = profile.ListFolder / "Hand.xml";
    writeAll(list, "<?xml version=\"1.0\"?>\r\n<nuggetmanager>\r\n\t<nuggets>\r\n"
                   "\t\t<nugget org=\"false\" id=\"5\" str=\"B\" sec=\"true\"><name>a</name></nugget>\r\n"
                   "\t\t<nugget org=\"false\" id=\"5\" str=\"\" sec=\"false\"><name>b</name></nugget>\r\n"
                   "\t\t<nugget><name>c</name></nugget>\r\n"
                   "\t</nuggets>\r\n</nuggetmanager>\r\n");
    // True here means ids were added and the file was written.
    EXPECT_TRUE(model::ListImport::CompleteEntryIds(list, model::Edition::AD, ids));

    const auto document = model::NuggetListDocument::load(list, model::Edition::AD);
    const std::vector<model::NuggetRow> rows = document.listRows();
    ASSERT_EQ(rows.size(), 3u);
    EXPECT_EQ(rows[0].key, "5") << "the first holder keeps its id";
    EXPECT_TRUE(rows[0].saved) << "the program's own list keeps its saved state";
    EXPECT_NE(rows[1].key, "5");
    EXPECT_FALSE(rows[2].key.empty());
    // The two fresh ids must differ from each other, not only from 5.
    EXPECT_NE(rows[1].key, rows[2].key);

    // The completed bytes are kept to show that a second call finds nothing to add, returns false
    // and leaves the file byte for byte as it was.
    const std::string completed = readAll(list);
    EXPECT_FALSE(model::ListImport::CompleteEntryIds(list, model::Edition::AD, ids));
    EXPECT_EQ(readAll(list), completed) << "a complete list is not written again";
}

} // namespace
