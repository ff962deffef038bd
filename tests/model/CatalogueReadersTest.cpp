// SPDX-License-Identifier: GPL-3.0-or-later
#include "model/AnimGuardianCatalogue.h"
#include "model/CategoryIndex.h"
#include "model/ModelError.h"
#include "model/StringTableTexts.h"
#include "model/TechCatalogue.h"
#include "model/TextList.h"
#include "model/UnitsCatalogue.h"

#include "platform/Files.h"
#include "tests/model/ModelCoreFixtures.h"
#include "tests/support/RealData.h"
#include "tests/support/TempDir.h"

#include <gtest/gtest.h>

#include <optional>

namespace {

namespace fs = std::filesystem;
using modelcore::writeBytes;

// Repeated German names and a repeated proto name, in the order that decides the first match,
// and two names with an apostrophe.
const char* const kUnits =
    "<?xml version=\"1.0\" encoding=\"utf-8\"?>\r\n<ProtoID>\r\n\t<Unitsliste>\r\n"
    "\t\t<Infantrie dbid=\"1320\" dename=\"Sohei\" geo=\"Japan\" protoname=\"ypNatSohei\" "
    "picture=\"sohei_icon_portrait.jpg\" changed=\"\" rollover=\"60099\">899</Infantrie>\r\n"
    "\t\t<Infantrie dbid=\"7\" dename=\"Bull's Eye\" geo=\"Europa\" protoname=\"BullsEye\" picture=\"b.jpg\" "
    "changed=\"\" rollover=\"11\">1</Infantrie>\r\n"
    "\t\t<Söldner dbid=\"1610\" dename=\"Sohei\" geo=\"Europa\" protoname=\"ypNatMercSohei\" "
    "picture=\"sohei_merc.jpg\" changed=\"\" rollover=\"63618\">1070</Söldner>\r\n"
    "\t\t<Tiere dbid=\"628\" dename=\"Berglöwe\" geo=\"Gaia\" protoname=\"Cougar\" "
    "picture=\"cougar_portrait.jpg\" "
    "changed=\"\" rollover=\"21949\">419</Tiere>\r\n"
    "\t\t<Tiere dbid=\"629\" dename=\"Puma\" geo=\"Gaia\" protoname=\"Cougar\" picture=\"puma.jpg\" "
    "changed=\"\" "
    "rollover=\"21950\">420</Tiere>\r\n"
    "\t\t<Tiere dbid=\"8\" dename=\"x' or '1'='1\" geo=\"Gaia\" protoname=\"Quote\" picture=\"q.jpg\" "
    "changed=\"\" rollover=\"12\">2</Tiere>\r\n"
    "\t</Unitsliste>\r\n</ProtoID>\r\n";

// One lookup case; kind picks the UnitsCatalogue method, category is read only for InCategory, and
// an empty expected value means no match.
struct UnitLookup {
    const char* label;
    enum { ByGermanName, ByProtoName, InCategory } kind;
    const char* category;
    const char* name;
    std::optional<model::UnitEntry> expected;
};

// The cases run against kUnits. "Sohei" appears as Infantrie before Söldner, and "Cougar" is the
// proto name of both Berglöwe and Puma, so the first element in file order decides. "sohei" finds
// nothing, so German names match with their letter case, while "cOUGAR" finds Berglöwe, so proto
// names match in any case. The apostrophe cases show that names are compared as data.
const UnitLookup kUnitLookups[] = {
    {"first Sohei in document order", UnitLookup::ByGermanName, "", "Sohei",
     model::UnitEntry{"Infantrie", "Sohei", "ypNatSohei", "sohei_icon_portrait.jpg", "60099"}},
    {"other letter case finds nothing", UnitLookup::ByGermanName, "", "sohei", std::nullopt},
    {"Cougar is the first, Berglöwe", UnitLookup::ByProtoName, "", "Cougar",
     model::UnitEntry{"Tiere", "Berglöwe", "Cougar", "cougar_portrait.jpg", "21949"}},
    {"a proto name in other letters finds the first of any case", UnitLookup::ByProtoName, "", "cOUGAR",
     model::UnitEntry{"Tiere", "Berglöwe", "Cougar", "cougar_portrait.jpg", "21949"}},
    {"an unknown proto name finds nothing", UnitLookup::ByProtoName, "", "Cougars", std::nullopt},
    {"a name with an apostrophe finds its own element", UnitLookup::ByGermanName, "", "Bull's Eye",
     model::UnitEntry{"Infantrie", "Bull's Eye", "BullsEye", "b.jpg", "11"}},
    {"quotes in a name do not change the query", UnitLookup::ByGermanName, "", "x' or '1'='1",
     model::UnitEntry{"Tiere", "x' or '1'='1", "Quote", "q.jpg", "12"}},
    {"an injected condition finds nothing", UnitLookup::ByGermanName, "", "nobody' or '1'='1", std::nullopt},
    {"the chosen unit within its category", UnitLookup::InCategory, "Söldner", "Sohei",
     model::UnitEntry{"Söldner", "Sohei", "ypNatMercSohei", "sohei_merc.jpg", "63618"}},
    {"a unit of another category is not chosen", UnitLookup::InCategory, "Infantrie", "Puma", std::nullopt},
    {"an injected category finds nothing", UnitLookup::InCategory, "x' or '1'='1", "Puma", std::nullopt},
};

// Two empty results are equal, and an empty result never equals a found one; otherwise all five
// fields must agree.
bool sameUnit(const std::optional<model::UnitEntry>& a, const std::optional<model::UnitEntry>& b)
{
    if (!a || !b)
        return a.has_value() == b.has_value();
    return a->category == b->category && a->germanName == b->germanName && a->protoName == b->protoName &&
           a->picture == b->picture && a->rolloverId == b->rolloverId;
}

TEST(UnitsCatalogue, LooksUnitsUpByFirstExactMatch)
{
    testsupport::TempDir temp;
    writeBytes(temp / "ADUnits.xml", kUnits);
    // Only the path is given here; the file is read by the lookups.
    const model::UnitsCatalogue units(temp / "ADUnits.xml");

    for (const UnitLookup& lookup : kUnitLookups) {
        SCOPED_TRACE(lookup.label);
        std::optional<model::UnitEntry> found;
        switch (lookup.kind) {
        case UnitLookup::ByGermanName:
            found = units.findByGermanName(lookup.name);
            break;
        case UnitLookup::ByProtoName:
            found = units.findByProtoName(lookup.name);
            break;
        case UnitLookup::InCategory:
            found = units.findInCategory(lookup.category, lookup.name);
            break;
        }
        // Reports the proto name of what was found, or "nothing", so a wrong match can be told
        // from a missing one.
        EXPECT_TRUE(sameUnit(found, lookup.expected)) << (found ? found->protoName : "nothing");
    }
}

TEST(UnitsCatalogue, ListsTheGermanNamesOfACategoryInFileOrder)
{
    testsupport::TempDir temp;
    writeBytes(temp / "units.xml", kUnits);
    const model::UnitsCatalogue units(temp / "units.xml");
    // Names come back in file order, and a category with no elements, such as Convert, gives an
    // empty list.
    EXPECT_EQ(units.germanNamesInCategory("Tiere"),
              (std::vector<std::string>{"Berglöwe", "Puma", "x' or '1'='1"}));
    EXPECT_EQ(units.germanNamesInCategory("Söldner"), (std::vector<std::string>{"Sohei"}));
    EXPECT_TRUE(units.germanNamesInCategory("Convert").empty());
}

TEST(UnitsCatalogue, ReadsTheFileAgainOnceItChanges)
{
    testsupport::TempDir temp;
    const fs::path file = temp / "units.xml";
    writeBytes(file, kUnits);
    const model::UnitsCatalogue units(file);
    // The first lookup reads the file in its first version.
    ASSERT_TRUE(units.findByGermanName("Puma"));

    std::string renamed = kUnits;
    // Six characters is the length of "\"Puma\"" including its quotes.
    renamed.replace(renamed.find("\"Puma\""), 6, "\"Pumaweibchen\"");
    writeBytes(file, renamed);
    // The same catalogue object must see the rewritten file without being constructed again.
    EXPECT_FALSE(units.findByGermanName("Puma"));
    EXPECT_TRUE(units.findByGermanName("Pumaweibchen"));

    // Replaced by another file of the same size, given the same modification time: still another
    // version.
    const fs::file_time_type modified = fs::last_write_time(file);
    // "\"Pumaweibchen\"" and "\"Pumamaennche\"" are both 14 characters, so the file keeps its
    // size.
    std::string sameSize = renamed;
    sameSize.replace(sameSize.find("\"Pumaweibchen\""), 14, "\"Pumamaennche\"");
    ASSERT_EQ(sameSize.size(), renamed.size());
    platform::writeFileAtomic(file, sameSize);
    // Restoring the earlier modification time leaves neither size nor time different, yet the
    // lookups below must still see the new content.
    fs::last_write_time(file, modified);
    EXPECT_FALSE(units.findByGermanName("Pumaweibchen"));
    EXPECT_TRUE(units.findByGermanName("Pumamaennche"));
}

TEST(UnitsCatalogue, MissingOrMalformedFilesFailWithAMessage)
{
    testsupport::TempDir temp;
    // Unitsliste is never closed, so the document is malformed.
    writeBytes(temp / "broken.xml", "<ProtoID><Unitsliste></ProtoID>");
    for (const fs::path& file : {temp / "missing.xml", temp / "broken.xml"}) {
        // Constructing the catalogue does not fail here; the error comes from the first lookup and
        // must name the file.
        const model::UnitsCatalogue units(file);
        try {
            units.findByGermanName("Sohei");
            // Reached only if the lookup returned instead of throwing.
            ADD_FAILURE() << "no error for " << file;
        } catch (const model::ModelError& error) {
            EXPECT_NE(std::string(error.what()).find(file.filename().string()), std::string::npos)
                << error.what();
        }
    }
}

TEST(UnitsCatalogue, CarriedAsianUnitsResolveRepeatedNamesToTheFirst)
{
    // The carried file is spelt "ADUnits.XML", so the path is resolved whatever its letter case.
    const fs::path file =
        platform::resolveCaseBlind(testsupport::sourceDir(), "resources/xml/AD/ADUnits.xml");
    if (!fs::exists(file))
        GTEST_SKIP() << "the carried ADUnits.XML is not in the source tree";
    const model::UnitsCatalogue units(file);
    const auto sohei = units.findByGermanName("Sohei");
    ASSERT_TRUE(sohei);
    EXPECT_EQ(sohei->protoName, "ypNatSohei");
    // Picked in the category Söldner, the unit is stored by its German name all the same.
    const auto chosen = units.findInCategory("Söldner", "Sohei");
    ASSERT_TRUE(chosen);
    EXPECT_EQ(chosen->protoName, "ypNatMercSohei");
    // Looked up again by its German name alone, the Söldner choice leads back to the Infantrie
    // unit: the category is lost once only the name is kept.
    EXPECT_EQ(units.findByGermanName(chosen->germanName)->protoName, "ypNatSohei");
    const auto cougar = units.findByProtoName("Cougar");
    ASSERT_TRUE(cougar);
    EXPECT_EQ(cougar->germanName, "Berglöwe");
    EXPECT_FALSE(units.findByGermanName("sohei"));
}

TEST(CategoryIndex, ListsTheCategoryElementsInFileOrder)
{
    testsupport::TempDir temp;
    writeBytes(temp / "index.xml",
               "<?xml version=\"1.0\" encoding=\"utf-8\"?>\r\n<Index>\r\n\t<Indexliste>\r\n"
               "\t\t<Infantrie changed=\"\">Infantrie</Infantrie>\r\n"
               "\t\t<Tiere changed=\"\">Tiere</Tiere>\r\n"
               "\t\t<Schiffe changed=\"\">Schiffe</Schiffe>\r\n"
               "\t</Indexliste>\r\n</Index>\r\n");
    // The three children of Indexliste give three categories, in file order.
    EXPECT_EQ(model::CategoryIndex(temp / "index.xml").categories(),
              (std::vector<std::string>{"Infantrie", "Tiere", "Schiffe"}));
}

TEST(AnimGuardianCatalogue, ListsNamesAndGivesWhatAGuardianIsBuiltFrom)
{
    testsupport::TempDir temp;
    // The file starts with a UTF-8 byte order mark, and the catalogue must read it all the same.
    writeBytes(temp / "anim.xml",
               "\xEF\xBB\xBF<?xml version=\"1.0\" encoding=\"utf-8\"?>\r\n<guardians>\r\n"
               "\t<guardian protoname=\"ypWokou\" dename=\"B.Schmuggler\" idle=\"Kidnap_OutlawA_Idle\" "
               "exit=\"Kidnap_OutlawA_Exit\" attach=\"bone_outlaw_\"></guardian>\r\n"
               "\t<guardian protoname=\"Cougar\" dename=\"Berglöwe\" idle=\"Nugget_cougarA_idle\" "
               "exit=\"Nugget_cougarA_exit\" attach=\"bone_nugget\"></guardian>\r\n"
               "\t<guardian protoname=\"ypLion\" dename=\"Löwe\" idle=\"lion_wagon_Idle01\" exit=\"\" "
               "attach=\"bone_nugget\"></guardian>\r\n"
               "</guardians>\r\n");
    const model::AnimGuardianCatalogue guardians(temp / "anim.xml");
    EXPECT_EQ(guardians.germanNames(), (std::vector<std::string>{"B.Schmuggler", "Berglöwe", "Löwe"}));

    const auto cougar = guardians.findByGermanName("Berglöwe");
    ASSERT_TRUE(cougar);
    EXPECT_EQ(cougar->protoName, "Cougar");
    EXPECT_EQ(cougar->idle, "Nugget_cougarA_idle");
    EXPECT_EQ(cougar->exit, "Nugget_cougarA_exit");
    EXPECT_EQ(cougar->attach, "bone_nugget");
    const auto lion = guardians.findByGermanName("Löwe");
    ASSERT_TRUE(lion);
    // An empty exit attribute gives an empty string; the guardian is still found.
    EXPECT_EQ(lion->exit, "");
    // A name carrying a quoted condition matches no guardian.
    EXPECT_FALSE(guardians.findByGermanName("Puma' or '1'='1"));
}

const char* const kTechs =
    "\xEF\xBB\xBF<?xml version=\"1.0\" encoding=\"utf-8\"?>\r\n<techs>\r\n"
    "\t<tech dename=\"Schatzkarte\" tename=\"ypTreasureMap\" icon=\"treasure_portrait.jpg\" "
    "rollover=\"Eine Karte.\">65259</tech>\r\n"
    "\t<tech dename=\"Münzkosten senken\" tename=\"NuggetCoinCostDown\" icon=\"cointech.jpg\" "
    "rollover=\"Alle Münzkosten werden gesenkt.\">68621</tech>\r\n"
    "</techs>\r\n";

TEST(TechCatalogue, LooksTechnologiesUpBothWays)
{
    testsupport::TempDir temp;
    writeBytes(temp / "ADTechNuggets.xml", kTechs);
    const model::TechCatalogue techs(temp / "ADTechNuggets.xml");
    // The German names come back in file order.
    EXPECT_EQ(techs.germanNames(), (std::vector<std::string>{"Schatzkarte", "Münzkosten senken"}));

    const auto byGerman = techs.findByGermanName("Münzkosten senken");
    ASSERT_TRUE(byGerman);
    EXPECT_EQ(byGerman->gameName, "NuggetCoinCostDown");
    EXPECT_EQ(byGerman->icon, "cointech.jpg");
    EXPECT_EQ(byGerman->rollover, "Alle Münzkosten werden gesenkt.");
    const auto byGame = techs.findByGameName("ypTreasureMap");
    ASSERT_TRUE(byGame);
    EXPECT_EQ(byGame->germanName, "Schatzkarte");
    // A game name with a quoted condition appended matches nothing.
    EXPECT_FALSE(techs.findByGameName("ypTreasureMap' or '1'='1"));
}

TEST(TechCatalogue, WithoutAFileOffersNothing)
{
    // With an empty path there is no file to read, so the catalogue offers nothing and does not
    // throw.
    const model::TechCatalogue none{fs::path()};
    EXPECT_TRUE(none.germanNames().empty());
    EXPECT_FALSE(none.findByGermanName("Schatzkarte"));
    EXPECT_FALSE(none.findByGameName("ypTreasureMap"));
}

struct TextListCase {
    const char* label;
    std::string bytes;
    std::vector<std::string> entries;
};

TEST(TextList, OneEntryPerLine)
{
    // Each case is one file content and the entries it must give: the final break adds nothing, a
    // byte order mark is dropped, a lone LF ends a line, an empty middle line is an empty entry,
    // and an empty file has none.
    const TextListCase cases[] = {
        {"CR LF between lines", "Amazonien\r\nBayou\r\nPrärie", {"Amazonien", "Bayou", "Prärie"}},
        {"a final line break adds no entry",
         "NuggetBeaver\r\nNuggetCave\r\n",
         {"NuggetBeaver", "NuggetCave"}},
        {"a byte-order mark is not part of the first entry",
         "\xEF\xBB\xBFGoldmünzen\r\nXP",
         {"Goldmünzen", "XP"}},
        {"lone line feeds end lines too", "a\nb\n", {"a", "b"}},
        {"an empty line in the middle stays", "a\r\n\r\nb", {"a", "", "b"}},
        {"an empty file has no entry", "", {}},
    };
    testsupport::TempDir temp;
    for (const TextListCase& listCase : cases) {
        SCOPED_TRACE(listCase.label);
        // Every case overwrites the same file before reading it.
        writeBytes(temp / "list.txt", listCase.bytes);
        EXPECT_EQ(model::TextList::read(temp / "list.txt"), listCase.entries);
    }
    // Unlike a TechCatalogue without a file, reading a missing list throws.
    EXPECT_THROW(model::TextList::read(temp / "missing.txt"), model::ModelError);
}

TEST(TextList, CarriedAsianPictureListEndsWithALineBreakButHas32Entries)
{
    // The path is used as spelt here, and the test is skipped if no such file exists.
    const fs::path file = testsupport::sourceDir() / "resources/xml/AD/ADNuggetPicture.txt";
    if (!fs::exists(file))
        GTEST_SKIP() << "the carried ADNuggetPicture.txt is not in the source tree";
    const auto entries = model::TextList::read(file);
    // 32 entries despite the final line break, the same count that kTextLists expects.
    EXPECT_EQ(entries.size(), 32u);
    EXPECT_EQ(entries.front(), "NuggetAbandonedCabin");
    EXPECT_EQ(entries.back(), "ypNuggetWagonAsian");
}

TEST(StringTableTexts, ReadsATextByIdAndFollowsChanges)
{
    testsupport::TempDir temp;
    const fs::path file = temp / "stringtabley.xml";
    // The fixture builds a string table from id and text pairs.
    writeBytes(file, modelcore::stringTableXml({{"60099", "Ein Mönch mit Naginata."}, {"63618", "Söldner"}}));
    const model::StringTableTexts texts(file);
    EXPECT_EQ(texts.text("60099"), "Ein Mönch mit Naginata.");
    // An unknown id, an id with a quoted condition and an empty id all give nothing.
    EXPECT_FALSE(texts.text("60100"));
    EXPECT_FALSE(texts.text("60099' or '1'='1"));
    EXPECT_FALSE(texts.text(""));

    writeBytes(file, modelcore::stringTableXml({{"60099", "Neu"}}));
    // The same object returns the new text once the file has been rewritten.
    EXPECT_EQ(texts.text("60099"), "Neu");
}

} // namespace
