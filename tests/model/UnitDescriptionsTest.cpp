// SPDX-License-Identifier: GPL-3.0-or-later
// A unit's description: the game's unit data first, then the carried German text, and the
// catalogue's own id only where it is the game's description id.

#include "model/UnitDescriptions.h"
#include "model/CarriedUnitDescriptions.h"
#include "model/ProtoUnits.h"
#include "model/StringTableTexts.h"
#include "model/UnitsCatalogue.h"
#include "platform/Files.h"
#include "tests/support/RealData.h"
#include "tests/support/TempDir.h"
#include "xml/Query.h"
#include "xml/XmlDocument.h"

#include <gtest/gtest.h>

#include <optional>
#include <set>
#include <string>

namespace {

namespace fs = std::filesystem;

// All fixture files are written through the atomic writer, so each call replaces a file's whole
// content in one step.
void write(const fs::path& file, const std::string& bytes)
{
    platform::writeFileAtomic(file, bytes);
}

// The real file's form: attributes as the tech tree writes them, element names in varying case, a
// nested action with an id of its own before the unit's, a unit without an id, one with a broken id.
const char* const protoFile =
    "<?xml version=\"1.0\" encoding=\"utf-8\"?>\r\n"
    "<Proto version ='4'>\r\n"
    "\t<Unit id ='0' name ='Falconet'>\r\n"
    "\t\t<ProtoAction><Name>Cannon</Name><RolloverTextID>999</RolloverTextID></ProtoAction>\r\n"
    "\t\t<DisplayNameID>100</DisplayNameID>\r\n"
    "\t\t<RolloverTextID>101</RolloverTextID>\r\n"
    "\t</Unit>\r\n"
    "\t<!-- <Unit name ='Commented'><RolloverTextID>1</RolloverTextID></Unit> -->\r\n"
    "\t<unit id ='1' NAME ='OrganGun'>\r\n"
    "\t\t<rollovertextid> 103 </rollovertextid>\r\n"
    "\t</unit>\r\n"
    "\t<UNIT id ='2' name ='Pikeman'><DisplayNameID>104</DisplayNameID></UNIT>\r\n"
    "\t<Unit id ='3' name ='Musketeer'><RolloverTextID>12a</RolloverTextID></Unit>\r\n"
    "\t<Unit id ='4' name ='falconet'><RolloverTextID>105</RolloverTextID></Unit>\r\n"
    "\t<Tech name ='Hussar'><RolloverTextID>106</RolloverTextID></Tech>\r\n"
    "</Proto>\r\n";

TEST(ProtoUnitsTest, ReadsTheUnitsOwnDescriptionIdsOfTheRealForm)
{
    testsupport::TempDir dir;
    write(dir / "protoy.xml", protoFile);
    const model::ProtoUnits proto(dir / "protoy.xml");
    // A nullopt id means the name must yield no description id at all.
    const struct {
        const char* name;
        std::optional<long long> id;
    } cases[] = {
        {"Falconet", 101},           // not the nested action's 999; the later "falconet" does not win
        {"FALCONET", 101},           // the game's names are case-blind
        {"OrganGun", 103},           // lower-case elements, upper-case attribute, spaces around the id
        {"Pikeman", std::nullopt},   // no RolloverTextID
        {"Musketeer", std::nullopt}, // not a number
        {"Commented", std::nullopt}, // in a comment
        {"Hussar", std::nullopt},    // not a Unit
        {"Cannon", std::nullopt},
    };
    // Lookups are by the name as given; the comments in the table name the rule each case checks.
    for (const auto& c : cases)
        EXPECT_EQ(proto.rolloverTextId(c.name), c.id) << c.name;
    // Only names with a usable id are counted. Falconet's later lower-case duplicate folds into it
    // and OrganGun is the other one, which gives 2. Pikeman has no id, Musketeer's is broken, the
    // commented unit does not count, and Hussar is a Tech.
    EXPECT_EQ(proto.size(), 2u);
}

TEST(ProtoUnitsTest, ReadsUtf16AsTheGameMayWriteIt)
{
    testsupport::TempDir dir;
    const std::string text = "<?xml version=\"1.0\" encoding=\"utf-16\"?><Proto><Unit name ='Falconet'>"
                             "<RolloverTextID>101</RolloverTextID></Unit></Proto>";
    // UTF-16LE is built by hand: the FF FE byte-order mark, then each ASCII byte followed by a
    // zero byte, matching the declaration's utf-16.
    std::string utf16 = "\xFF\xFE";
    for (const char c : text)
        utf16 += std::string{c, '\0'};
    write(dir / "proto.xml", utf16);
    EXPECT_EQ(model::ProtoUnits(dir / "proto.xml").rolloverTextId("Falconet"), 101);
}

TEST(ProtoUnitsTest, AMissingOrBrokenFileHoldsNothingAndAChangeIsReadAgain)
{
    testsupport::TempDir dir;
    const fs::path file = dir / "protox.xml";
    // The object is made before the file exists and is then asked again after each write, so a
    // lookup must notice the file's current state rather than only what was read at construction.
    const model::ProtoUnits proto(file);
    EXPECT_EQ(proto.rolloverTextId("Falconet"), std::nullopt); // missing
    // The three broken forms are an unclosed document, the wrong root element and an empty file;
    // each gives no id instead of an error.
    for (const char* broken :
         {"<Proto><Unit name ='Falconet'><RolloverTextID>101</RolloverTextID>",
          "<Units><Unit name ='Falconet'><RolloverTextID>101</RolloverTextID></Unit></Units>", ""}) {
        SCOPED_TRACE(broken);
        write(file, broken);
        EXPECT_EQ(proto.rolloverTextId("Falconet"), std::nullopt);
    }
    write(file, protoFile);
    EXPECT_EQ(proto.rolloverTextId("Falconet"), 101);
    // A new version of the same file: another size.
    write(file, "<Proto><Unit name ='Falconet'><RolloverTextID>2101</RolloverTextID></Unit></Proto>");
    // The new content's size differs from protoFile's, so the change is seen and 2101 replaces
    // 101.
    EXPECT_EQ(proto.rolloverTextId("Falconet"), 2101);
    fs::remove(file);
    // Once the file is deleted, no id read earlier is kept.
    EXPECT_EQ(proto.rolloverTextId("Falconet"), std::nullopt);
}

// protoy.xml gives Falconet id 101, OrganGun 103 and Pikeman no id. In the string table, 103 holds
// an empty text, 21000 holds an unrelated text and 31290 the game's own text. The carried file has
// texts for three units and an empty one for Hussar.
class UnitDescriptionsTest : public ::testing::Test {
protected:
    UnitDescriptionsTest()
    {
        write(dir / "protoy.xml", protoFile);
        write(dir / "stringtabley.xml",
              "<?xml version=\"1.0\" encoding=\"utf-8\"?>\r\n<StringTable version=\"8\"><Language "
              "name=\"German\">"
              "<String _locID=\"101\">Leichte Kanone aus den Spieldaten.</String>"
              "<String _locID=\"103\"></String>"
              "<String _locID=\"999\">Beschreibung einer Aktion</String>"
              "<String _locID=\"21000\">1v2</String>"
              "<String _locID=\"31290\">Ottoman light artillery. Good against infantry.</String>"
              "</Language></StringTable>");
        write(dir / "UnitDescriptions.xml",
              "<?xml version=\"1.0\" encoding=\"utf-8\"?>\r\n<UnitDescriptions>"
              "<Unit protoname=\"Falconet\">Mitgelieferte Beschreibung des Falkonetts.</Unit>"
              "<Unit protoname=\"OrganGun\">Mitgelieferte Beschreibung der Orgelkanone.</Unit>"
              "<Unit protoname=\"Pikeman\">Mitgelieferte Beschreibung des Pikeniers.</Unit>"
              "<Unit protoname=\"Hussar\"></Unit>"
              "</UnitDescriptions>");
    }
    // The three sources are built anew on every call, so a file removed between calls is seen;
    // protoName lets a test point at a proto file that does not exist.
    std::string describe(const model::UnitEntry& unit, model::Edition edition = model::Edition::AD,
                         const char* protoName = "protoy.xml")
    {
        const model::ProtoUnits proto(dir / protoName);
        const model::StringTableTexts table(dir / "stringtabley.xml");
        const model::CarriedUnitDescriptions carried(dir / "UnitDescriptions.xml");
        return model::UnitDescriptions(proto, table, carried).of(edition, unit);
    }
    // Only the proto name and the rollover id vary between cases; the other fields of the entry
    // are fixed.
    static model::UnitEntry unit(const char* protoName, const char* rollover)
    {
        return {"Artillerie", "Name", protoName, "p.jpg", rollover};
    }

    testsupport::TempDir dir;
};

TEST_F(UnitDescriptionsTest, TheGamesUnitDataThenTheCarriedTextThenOnlyTheGamesOwnIds)
{
    // 21000 is not a game description id for any of these rows, while 31290 counts only for
    // AbusGun in the AD catalogue. Hussar therefore ends empty, because its carried text is empty
    // and 21000 must not be looked up. Culverin, or AbusGun under CL, gets nothing from 31290.
    const struct {
        const char* why;
        model::UnitEntry unit;
        model::Edition edition;
        std::string expected;
    } cases[] = {
        {"the unit data names a text", unit("Falconet", "21000"), model::Edition::AD,
         "Leichte Kanone aus den Spieldaten."},
        {"the unit data's id holds an empty text", unit("OrganGun", "21000"), model::Edition::AD,
         "Mitgelieferte Beschreibung der Orgelkanone."},
        {"the unit data has no id for it", unit("Pikeman", "21000"), model::Edition::AD,
         "Mitgelieferte Beschreibung des Pikeniers."},
        {"neither knows it; the id is ours", unit("Hussar", "21000"), model::Edition::AD, ""},
        {"neither knows it; the id is the game's", unit("AbusGun", "31290"), model::Edition::AD,
         "Ottoman light artillery. Good against infantry."},
        {"the game's id, but not in the row it belongs to", unit("Culverin", "31290"), model::Edition::AD,
         ""},
        {"the game's id, but another edition's catalogue", unit("AbusGun", "31290"), model::Edition::CL, ""},
    };
    for (const auto& c : cases)
        EXPECT_EQ(describe(c.unit, c.edition), c.expected) << c.why;
}

TEST_F(UnitDescriptionsTest, WithoutUnitDataOrCarriedTextsTheFallbacksTakeOverSilently)
{
    // With the proto file missing, Falconet has no game-data id and falls to the carried text
    // instead of the table's text for 101.
    EXPECT_EQ(describe(unit("Falconet", "21000"), model::Edition::AD, "missing.xml"),
              "Mitgelieferte Beschreibung des Falkonetts.");
    // With the carried file gone, Pikeman (no proto id, no carried text) ends empty, while AbusGun
    // still gets the text of its game id.
    fs::remove(dir / "UnitDescriptions.xml");
    EXPECT_EQ(describe(unit("Falconet", "21000")), "Leichte Kanone aus den Spieldaten.");
    EXPECT_EQ(describe(unit("Pikeman", "21000")), "");
    EXPECT_EQ(describe(unit("AbusGun", "31290")), "Ottoman light artillery. Good against infantry.");
}

// On the real string table the carried catalogue's ids name unrelated texts ("Falkonett" would
// read "1v2"): only the game's own ids may be looked up there.
TEST(UnitDescriptionsRealTableTest, NoCarriedIdButTheGamesOwnIsLookedUp)
{
    TROVALIS_REQUIRE_REALDATA(realTable, "stringtabley.xml");
    testsupport::TempDir dir;
    // Both the proto file and the first carried file are absent from the empty folder, so gameOnly
    // can find a text only through a game description id.
    const model::ProtoUnits noProto(dir / "protoy.xml");
    const model::StringTableTexts table(realTable);
    const model::CarriedUnitDescriptions noTexts(dir / "UnitDescriptions.xml");
    const model::CarriedUnitDescriptions carried(testsupport::sourceDir() /
                                                 "resources/xml/UnitDescriptions.xml");
    const model::UnitDescriptions gameOnly(noProto, table, noTexts);
    const model::UnitDescriptions withCarried(noProto, table, carried);

    const auto document = xml::XmlDocument::load(testsupport::sourceDir() / "resources/xml/AD/ADUnits.XML",
                                                 xml::Layout::Compact);
    std::set<std::string> described;
    int rows = 0;
    // Each child of Unitsliste is one catalogue row; its element name becomes the entry's first
    // field.
    for (const pugi::xml_node row : xml::selectAll(document.root(), "//Unitsliste/*")) {
        const model::UnitEntry unit{row.name(), row.attribute("dename").value(),
                                    row.attribute("protoname").value(), row.attribute("picture").value(),
                                    row.attribute("rollover").value()};
        SCOPED_TRACE(unit.germanName + " " + unit.protoName);
        ++rows;
        const std::string game = gameOnly.of(model::Edition::AD, unit);
        if (model::UnitDescriptions::isGameDescriptionId(model::Edition::AD, unit)) {
            // value_or("?") makes a table miss fail the comparison instead of matching an empty
            // result.
            EXPECT_EQ(game, table.text(unit.rolloverId).value_or("?"));
            EXPECT_FALSE(game.empty());
            described.insert(unit.protoName);
        } else {
            EXPECT_EQ(game, "");
        }
        const std::string german = withCarried.of(model::Edition::AD, unit);
        EXPECT_FALSE(german.empty());
        // With carried texts and no proto data, every row gets a German text, and it never equals
        // the table's text for the row's id, including the five game-id rows.
        EXPECT_NE(german, table.text(unit.rolloverId).value_or(""));
    }
    // The AD catalogue has 273 rows, and exactly these five use the game's own description ids; a
    // change to that catalogue must update both expectations.
    EXPECT_EQ(rows, 273);
    EXPECT_EQ(described,
              (std::set<std::string>{"AbusGun", "ypNatSohei", "ypNatMercSohei", "OutpostWagon", "Surgeon"}));
}

TEST(CarriedUnitDescriptionsTest, EveryUnitOfTheThreeCataloguesHasOneGermanText)
{
    const fs::path folder = testsupport::sourceDir() / "resources/xml";
    const std::string bytes = platform::readFile(folder / "UnitDescriptions.xml");
    // rfind with position 0 only tests the prefix, so any bytes before the declaration, such as a
    // byte-order mark, fail it.
    EXPECT_EQ(bytes.rfind("<?xml", 0), 0u); // no byte-order mark
    // Every LF must follow a CR; at > 0 keeps bytes[at - 1] in range if the file began with a
    // newline.
    for (std::size_t at = bytes.find('\n'); at != std::string::npos; at = bytes.find('\n', at + 1))
        ASSERT_TRUE(at > 0 && bytes[at - 1] == '\r') << "a line ends without CR at byte " << at;

    const auto document = xml::XmlDocument::load(folder / "UnitDescriptions.xml", xml::Layout::Compact);
    std::set<std::string> carried;
    for (const pugi::xml_node unit : xml::selectAll(document.root(), "/UnitDescriptions/*")) {
        EXPECT_STREQ(unit.name(), "Unit");
        // insert reports false for a protoname already seen, so each unit has at most one carried
        // entry.
        EXPECT_TRUE(carried.insert(unit.attribute("protoname").value()).second)
            << unit.attribute("protoname").value();
    }
    const model::CarriedUnitDescriptions texts(folder / "UnitDescriptions.xml");
    std::set<std::string> named;
    for (const char* file : {"CL/CLUnits.xml", "WC/WCUnits.XML", "AD/ADUnits.XML"}) {
        const auto units = xml::XmlDocument::load(folder / file, xml::Layout::Compact);
        for (const pugi::xml_node row : xml::selectAll(units.root(), "//Unitsliste/*")) {
            const std::string protoName = row.attribute("protoname").value();
            named.insert(protoName);
            // Every row of all three catalogues needs a carried text of more than 20 bytes; size
            // counts UTF-8 bytes, so umlauts count twice.
            const auto text = texts.text(protoName);
            ASSERT_TRUE(text) << file << " " << protoName;
            EXPECT_GT(text->size(), 20u) << protoName;
        }
    }
    // Nothing carried for a unit that no catalogue names.
    EXPECT_EQ(carried, named);
}

} // namespace
