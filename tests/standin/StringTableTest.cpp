// SPDX-License-Identifier: GPL-3.0-or-later
#include "tests/standin/CatalogueFixture.h"
#include "tests/standin/GeneratedTable.h"
#include "tests/standin/StandinRun.h"
#include "tools/standin/EditionTable.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <set>
#include <stdexcept>

namespace standintest {
namespace {

// One row per edition: the table file, its expected leading bytes (empty when there are none),
// whether it is UTF-16, whether its lines end in CR LF, and the id that must come last.
struct TableCase {
    const char* code;
    const char* file;
    std::string byteOrderMark; // the file's first bytes
    bool utf16;
    bool crLf;
    long threshold;
};

// The WC table has no leading mark and plain LF line ends, while the other two tables end their
// lines in CR LF.
const TableCase tableCases[] = {
    {"CL", "stringtable.xml", "\xFF\xFE", true, true, 43565},
    {"WC", "stringtablex.xml", "", false, false, 49134},
    {"AD", "stringtabley.xml", "\xEF\xBB\xBF", false, true, 70524},
};

// How often the pattern occurs at positions that are whole code units.
std::size_t countUnits(const std::string& bytes, const std::string& pattern, std::size_t unit)
{
    std::size_t count = 0;
    // Searching again from at + 1 also finds overlapping hits; only hits on a code-unit boundary
    // count, so in UTF-16 a "\n\0" made of bytes from two different characters is skipped.
    for (std::size_t at = bytes.find(pattern); at != std::string::npos; at = bytes.find(pattern, at + 1)) {
        if (at % unit == 0)
            ++count;
    }
    return count;
}

// A shared fixture that generates once for the whole suite, because every test in it only reads
// the files of the default run.
class StringTableTest : public testing::Test {
protected:
    static void SetUpTestSuite()
    {
        // SetUpTestSuite runs before the first test of the suite and TearDownTestSuite after the
        // last one, so run_ is valid in every test body.
        run_ = new StandinRun;
        run_->generate();
    }
    static void TearDownTestSuite()
    {
        delete run_;
        run_ = nullptr;
    }
    // Parses the file again on every call; nothing is cached between tests.
    static GeneratedTable table(const TableCase& c) { return GeneratedTable(run_->dataFile(c.file)); }

    static StandinRun* run_;
};

StandinRun* StringTableTest::run_ = nullptr;

TEST_F(StringTableTest, EachTableHasItsOwnEncodingAndLineEnds)
{
    for (const TableCase& c : tableCases) {
        SCOPED_TRACE(c.file);
        const GeneratedTable generated = table(c);
        const std::string& bytes = generated.bytes();
        // Without a leading mark, the file must begin directly with the XML declaration.
        if (c.byteOrderMark.empty())
            EXPECT_EQ(bytes.substr(0, 5), "<?xml");
        else
            EXPECT_EQ(bytes.substr(0, c.byteOrderMark.size()), c.byteOrderMark);
        if (c.utf16) {
            // Every ASCII character of the markup takes two bytes, low byte first.
            EXPECT_EQ(bytes.substr(2, 4), std::string("<\0?\0", 4));
            // An odd size would leave a half code unit at the end.
            EXPECT_EQ(bytes.size() % 2, 0u);
        }
        const std::size_t unit = c.utf16 ? 2 : 1;
        // std::string("\n\0", unit) is "\n" for UTF-8 and "\n\0" for UTF-16.
        const std::size_t lines = countUnits(bytes, std::string("\n\0", unit), unit);
        const std::size_t crLfCount = countUnits(bytes, c.utf16 ? std::string("\r\0\n\0", 4) : "\r\n", unit);
        EXPECT_GT(lines, 10u);
        // Either every line ends in CR LF or none does.
        EXPECT_EQ(crLfCount, c.crLf ? lines : 0u);
        EXPECT_STREQ(generated.document().document_element().name(), "StringTable");
        const std::string declared = generated.document().first_child().attribute("encoding").value();
        // The declared encoding must agree with the bytes actually written.
        EXPECT_EQ(declared, c.utf16 ? "utf-16" : "utf-8");
    }
}

// Each table must be in German, have more than 60 entries, and every entry must start with _locID,
// hold a positive id and a non-empty text, and use an id only once.
TEST_F(StringTableTest, TableIsGermanAndEveryStringStartsWithItsId)
{
    for (const TableCase& c : tableCases) {
        SCOPED_TRACE(c.file);
        const GeneratedTable generated = table(c);
        EXPECT_STREQ(generated.document().document_element().child("Language").attribute("name").value(), "German");
        ASSERT_GT(generated.entries().size(), 60u);
        std::set<long> seen;
        for (const GeneratedTable::Entry& entry : generated.entries()) {
            EXPECT_EQ(entry.firstAttribute, "_locID");
            EXPECT_GT(entry.id, 0);
            EXPECT_FALSE(entry.text.empty()) << entry.id;
            // insert returns false when the id is already in the set, which flags a duplicate.
            EXPECT_TRUE(seen.insert(entry.id).second) << "id twice: " << entry.id;
        }
    }
}

TEST_F(StringTableTest, LastStringIsTheThresholdAndTheHighestId)
{
    for (const TableCase& c : tableCases) {
        SCOPED_TRACE(c.file);
        const GeneratedTable generated = table(c);
        const auto& entries = generated.entries();
        ASSERT_FALSE(entries.empty());
        EXPECT_EQ(entries.back().id, c.threshold);
        // The threshold in this table must agree with EditionTable's value.
        EXPECT_EQ(c.threshold, standin::EditionTable::forCode(c.code).ownStringThreshold);
        for (const auto& entry : entries)
            EXPECT_LE(entry.id, c.threshold);
        // The last child element of Language is that String: nothing follows it.
        const pugi::xml_node language = generated.document().document_element().child("Language");
        // as_llong returns 0 when the attribute is missing, so a last child without _locID fails
        // this check.
        EXPECT_EQ(language.last_child().attribute("_locID").as_llong(), c.threshold);
    }
}

TEST_F(StringTableTest, IdsAreNotInAscendingOrder)
{
    for (const TableCase& c : tableCases) {
        SCOPED_TRACE(c.file);
        const GeneratedTable generated = table(c);
        const auto& entries = generated.entries();
        // end() - 1 leaves out the last entry, which is the threshold by rule; the table holds
        // more than 60 entries, so the range is never empty.
        const bool ascending = std::is_sorted(entries.begin(), entries.end() - 1,
                                              [](const auto& a, const auto& b) { return a.id < b.id; });
        EXPECT_FALSE(ascending);
    }
}

TEST_F(StringTableTest, EveryCatalogueIdHoldsAGermanText)
{
    for (const TableCase& c : tableCases) {
        SCOPED_TRACE(c.file);
        const GeneratedTable generated = table(c);
        std::set<long> wanted = CatalogueFixture::catalogueIds(c.code);
        // Id 38180 is wanted in every table along with the catalogue's ids.
        wanted.insert(38180);
        for (const long id : wanted) {
            const GeneratedTable::Entry* entry = generated.find(id);
            ASSERT_NE(entry, nullptr) << "missing id " << id;
            EXPECT_FALSE(entry->text.empty()) << id;
            // Filler text beginning with "Lorem ipsum" or "lorem ipsum" must not appear in a
            // catalogue text.
            EXPECT_EQ(entry->text.find("orem ipsum"), std::string::npos) << entry->text;
        }
        for (const long id : CatalogueFixture::applyIds(c.code))
            EXPECT_NE(generated.find(id)->text.find("%1s"), std::string::npos) << generated.find(id)->text;
        // Id 38180 must not hold this fixed sentence.
        EXPECT_NE(generated.find(38180)->text, "Keine Information verfügbar!");
    }
}

// Spot checks that known ids hold texts built from what the catalogues name, including German unit
// names, a percentage worked out from a factor, and amounts with their resource.
TEST_F(StringTableTest, TextsDescribeWhatTheCataloguesName)
{
    struct Expected {
        const char* file;
        long id;
        const char* part;
    };
    const Expected expected[] = {
        {"stringtable.xml", 31290, "Bronzehaubitze"},          // the unit's German name
        {"stringtable.xml", 25002, "Wildnis"},                 // geo "Gaia"
        {"stringtable.xml", 29435, "80 Holz"},                 // resource "wood" read case-blind
        {"stringtable.xml", 41617, "2 Siedler"},               // two freed units of one kind
        {"stringtable.xml", 32768, "Außenpostenwagen"},        // spawned unit by its German name
        {"stringtablex.xml", 32780, "100 %"},                  // factor 2
        {"stringtablex.xml", 27741, "25 %"},                   // factor 1.25
        {"stringtablex.xml", 30002, "Gesetzlose"},             // an outlaw among the mercenaries
        {"stringtabley.xml", 65270, "Kavallerie-SP erhöhen"},  // technology by its German name
        {"stringtabley.xml", 63048, "Gurkha"},
    };
    for (const Expected& e : expected) {
        const GeneratedTable generated(run_->dataFile(e.file));
        const GeneratedTable::Entry* entry = generated.find(e.id);
        ASSERT_NE(entry, nullptr) << e.file << " " << e.id;
        EXPECT_NE(entry->text.find(e.part), std::string::npos) << entry->text;
    }
}

// Two separate runs with the default options must give identical bytes for three tables and the
// tech tree, so nothing in the output may vary between runs.
TEST(StringTableGeneration, SameOptionsGiveTheSameBytes)
{
    StandinRun first;
    StandinRun second;
    first.generate();
    second.generate();
    for (const char* file : {"stringtable.xml", "stringtablex.xml", "stringtabley.xml", "techtreey.xml"}) {
        SCOPED_TRACE(file);
        EXPECT_EQ(GeneratedTable::readBytes(first.dataFile(file)), GeneratedTable::readBytes(second.dataFile(file)));
    }
}

TEST(StringTableGeneration, RealGameSizeWithStringsOption)
{
    StandinRun run;
    auto options = run.options();
    options.strings = 30000;
    run.generate(options);
    struct Size {
        const char* file;
        double lowMb;
        double highMb;
    };
    // A real UTF-8 table of 30,000 strings has 2.7 MB; UTF-16 doubles it.
    for (const Size& s : {Size{"stringtable.xml", 4.0, 8.0}, Size{"stringtablex.xml", 2.0, 4.0},
                          Size{"stringtabley.xml", 2.0, 4.0}}) {
        SCOPED_TRACE(s.file);
        const GeneratedTable generated(run.dataFile(s.file));
        // The entry count may go up to 100 above the requested 30000, but not below it.
        EXPECT_GE(generated.entries().size(), 30000u);
        EXPECT_LE(generated.entries().size(), 30100u);
        const double mb = static_cast<double>(generated.bytes().size()) / 1e6;
        EXPECT_GE(mb, s.lowMb);
        EXPECT_LE(mb, s.highMb);
    }
}

// The requested number of strings cannot fit below CL's threshold, so generate must throw instead
// of writing the table.
TEST(StringTableGeneration, MoreStringsThanFitBelowTheThresholdAreRefused)
{
    StandinRun run;
    auto options = run.options();
    options.editions = {"CL"};
    options.strings = 45000; // CL's own strings begin above 43565
    EXPECT_THROW(run.generate(options), std::runtime_error);
}

// A catalogue id equal to the threshold is allowed: it stays the last entry, keeps the catalogue
// unit's name in its text, and appears only once.
TEST(StringTableGeneration, CatalogueIdAtTheThresholdStaysLastWithItsText)
{
    StandinRun run;
    CatalogueFixture::replace(run.resources(), "CL", "CLUnits.xml",
                              CatalogueFixture::unitsFile("<Infantrie dbid=\"1\" dename=\"Pikenier\" geo=\"Europa\" "
                                                          "protoname=\"Pikeman\" picture=\"p.jpg\" changed=\"\" "
                                                          "rollover=\"43565\">1</Infantrie>\r\n"));
    auto options = run.options();
    options.editions = {"CL"};
    run.generate(options);
    const GeneratedTable generated(run.dataFile("stringtable.xml"));
    EXPECT_EQ(generated.entries().back().id, 43565);
    EXPECT_NE(generated.entries().back().text.find("Pikenier"), std::string::npos);
    EXPECT_EQ(std::count_if(generated.entries().begin(), generated.entries().end(),
                            [](const auto& e) { return e.id == 43565; }),
              1);
}

// Each case replaces one CL catalogue with bad content; 43566 is one above CL's threshold of
// 43565.
TEST(StringTableGeneration, CatalogueErrorsStopTheGenerator)
{
    struct ErrorCase {
        const char* what;
        const char* file;
        std::string content;
    };
    const ErrorCase cases[] = {
        {"id above the threshold, where the editor's own strings go", "CLUnits.xml",
         CatalogueFixture::unitsFile("<Infantrie dbid=\"1\" dename=\"Pikenier\" geo=\"Europa\" protoname=\"Pikeman\" "
                                     "picture=\"p.jpg\" changed=\"\" rollover=\"43566\">1</Infantrie>\r\n")},
        {"id that is no number", "CLUnits.xml",
         CatalogueFixture::unitsFile("<Infantrie dbid=\"1\" dename=\"Pikenier\" geo=\"Europa\" protoname=\"Pikeman\" "
                                     "picture=\"p.jpg\" changed=\"\" rollover=\"12a\">1</Infantrie>\r\n")},
        {"malformed catalogue", "CLNuggets.xml", "<nuggets><nugget></nuggets>"},
    };
    for (const ErrorCase& c : cases) {
        SCOPED_TRACE(c.what);
        StandinRun run;
        CatalogueFixture::replace(run.resources(), "CL", c.file, c.content);
        EXPECT_THROW(run.generate(), std::runtime_error);
    }
}

// Without WC's catalogues the default run, which includes every edition, must fail with an error
// that names WCUnits.xml, while a run that leaves WC out must succeed.
TEST(StringTableGeneration, MissingCatalogueIsNamedOnlyWhenItsEditionIsWanted)
{
    StandinRun run;
    std::filesystem::remove_all(run.resources() / "WC");
    try {
        run.generate();
        // Reached only if generate returned normally.
        FAIL() << "no error for the missing WC catalogues";
    } catch (const std::runtime_error& error) {
        EXPECT_NE(std::string(error.what()).find("WCUnits.xml"), std::string::npos) << error.what();
    }
    auto options = run.options();
    options.editions = {"CL", "AD"};
    EXPECT_NO_THROW(run.generate(options));
}

} // namespace
} // namespace standintest
