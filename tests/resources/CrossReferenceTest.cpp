// SPDX-License-Identifier: GPL-3.0-or-later
// Everything that one carried file names must be found in another once the archives are
// unpacked: units, map thumbnails, treasure bitmaps, portraits.

#include "UnpackedCarriedData.h"

#include "model/NameTables.h"

#include <gtest/gtest.h>

#include <utility>

using namespace resourcestest;

namespace {

// The three edition codes. Each one prefixes its catalogue file names (for example "CL" gives
// CLUnits.xml) and names the folder below xml/ in which catalogue() looks for them.
const char* const editions[] = {"CL", "WC", "AD"};

// The fixture shared by every test below. Each helper reads one catalogue of the unpacked data,
// which all fixture objects share and only read.
class CrossReference : public ::testing::Test {
protected:
    // Collects the dename attribute of every child of ProtoID/Unitsliste, whatever its category
    // element. A child without dename adds the empty string, and the set drops duplicates, so
    // callers test membership, not counts.
    std::set<std::string> germanUnitNames(const std::string& edition)
    {
        pugi::xml_document units;
        // A parse failure asserts inside loadXml, which returns only from loadXml. The document
        // then stays empty, the loop finds no children and the set comes back empty, so each later
        // membership check fails and names its unit.
        loadXml(units, unpacked_.catalogue(edition, edition + "Units.xml"));
        std::set<std::string> names;
        for (const pugi::xml_node unit : units.child("ProtoID").child("Unitsliste").children())
            names.insert(unit.attribute("dename").value());
        return names;
    }

    // Every value of the attribute in the file, in document order.
    std::vector<std::string> attributeValues(const std::filesystem::path& file, const char* attribute)
    {
        pugi::xml_document document;
        loadXml(document, file);
        std::vector<std::string> values;
        // The XPath "//@" plus the name matches that attribute on any element at any depth, so
        // nested elements contribute values as well.
        for (const pugi::xpath_node& node : document.select_nodes((std::string("//@") + attribute).c_str()))
            values.push_back(node.attribute().value());
        return values;
    }

    // Returns the text of every nuggetunit child of a nugget element anywhere in the edition's
    // Nuggets catalogue, in document order with duplicates kept.
    std::vector<std::string> nuggetUnits(const std::string& edition)
    {
        pugi::xml_document catalogue;
        loadXml(catalogue, unpacked_.catalogue(edition, edition + "Nuggets.xml"));
        std::vector<std::string> units;
        for (const pugi::xpath_node& node : catalogue.select_nodes("//nugget/nuggetunit"))
            units.push_back(node.node().text().get());
        return units;
    }

    // A reference to the single instance from once(), so every test of the fixture reads the same
    // unpacked folder and none may write into it.
    const UnpackedCarriedData& unpacked_ = UnpackedCarriedData::once();
};

} // namespace

TEST_F(CrossReference, AnimatedGuardiansAndConvertibleUnitsAreUnitsOfTheirEdition)
{
    for (const std::string edition : editions) {
        const std::set<std::string> units = germanUnitNames(edition);
        const auto guardians = attributeValues(unpacked_.catalogue(edition, edition + "AnimGuardians.xml"), "dename");
        // AD must name 30 animated guardians, CL and WC 12 each. A wrong count is reported, but
        // the membership checks still run for every name.
        EXPECT_EQ(guardians.size(), edition == "AD" ? 30u : 12u) << edition;
        for (const std::string& guardian : guardians)
            EXPECT_TRUE(units.count(guardian)) << edition << ": animated guardian " << guardian;
        // textList drops empty lines and a trailing CR, so a final line break adds no entry to the
        // count.
        const auto convertible = textList(unpacked_.catalogue(edition, edition + "ConvertableUnits.txt"));
        EXPECT_EQ(convertible.size(), edition == "AD" ? 10u : 9u) << edition;
        for (const std::string& unit : convertible)
            EXPECT_TRUE(units.count(unit)) << edition << ": convertible unit " << unit;
    }
}

TEST_F(CrossReference, EveryMapNameHasAnIdentifierAndAllButOrinokoAThumbnail)
{
    // The lower-cased file names of pic/, so a thumbnail stored in any letter case matches the
    // identifier plus ".bmp".
    const std::set<std::string> pictures = lowerCaseNames(unpacked_.pic());
    // The expected number of map names per edition: CL 15, WC 23, AD 30.
    const std::pair<const char*, std::size_t> mapCounts[] = {{"CL", 15}, {"WC", 23}, {"AD", 30}};
    for (const auto& [edition, count] : mapCounts) {
        const auto maps = textList(unpacked_.catalogue(edition, std::string(edition) + "MapTypes.txt"));
        EXPECT_EQ(maps.size(), count) << edition;
        for (const std::string& map : maps) {
            // The identifier is used as the thumbnail's file stem. An empty one aborts the whole
            // test through ASSERT, not just the current edition.
            const std::string identifier = model::MapIdentifier(map);
            ASSERT_FALSE(identifier.empty()) << edition << ": map " << map;
            // Exactly one thumbnail is expected for every map except "Orinoko", for which none may
            // exist.
            EXPECT_EQ(pictures.count(identifier + ".bmp"), map == "Orinoko" ? 0u : 1u)
                << edition << ": thumbnail of " << map;
        }
    }
    // These names must be absent from pic/ in any letter case.
    for (const char* without : {"orinoco.bmp", "silkroad1.bmp", "silkroad2.bmp", "silkroad3.bmp"})
        EXPECT_FALSE(pictures.count(without)) << without;
    // These bitmaps must be present whatever the map lists name.
    for (const char* extra : {"siberia.bmp", "silkroad.bmp", "amazonia.bmp", "yukon.bmp"})
        EXPECT_TRUE(pictures.count(extra)) << extra;
}

TEST_F(CrossReference, EveryTreasurePictureAndCatalogueModelHasABitmap)
{
    const std::set<std::string> pictures = lowerCaseNames(unpacked_.pic());
    // The expected number of NuggetPicture.txt entries per edition: CL 11, WC 15, AD 32.
    const std::pair<const char*, std::size_t> listSizes[] = {{"CL", 11}, {"WC", 15}, {"AD", 32}};
    for (const auto& [edition, count] : listSizes) {
        const auto entries = textList(unpacked_.catalogue(edition, std::string(edition) + "NuggetPicture.txt"));
        EXPECT_EQ(entries.size(), count) << edition;
        for (const std::string& entry : entries)
            EXPECT_TRUE(pictures.count(lowerCase(entry) + ".bmp")) << edition << ": picture " << entry;
        const auto units = nuggetUnits(edition);
        // Without this check, an XPath that matched nothing would let the loop below pass without
        // checking anything.
        EXPECT_FALSE(units.empty()) << edition;
        for (const std::string& unit : units)
            EXPECT_TRUE(pictures.count(lowerCase(unit) + ".bmp")) << edition << ": model " << unit;
    }
    // Bitmaps named by fixed file name, each checked here regardless of letter case.
    for (const char* fixed : {"back.bmp", "nonugget.bmp", "nugget.bmp", "back_cl_96.bmp", "back_ad_128.bmp",
                              "aoe3wc.bmp"})
        EXPECT_TRUE(pictures.count(fixed)) << fixed;
}

// The checks above pass for any letter case. Here each file is reached by its exact path, so on a
// case-sensitive file system it is found only under this spelling.
TEST_F(CrossReference, BitmapsDifferingInCaseFromTheirNamesAreSpeltAsCarried)
{
    for (const char* file : {"NuggetWolfTreebent.bmp", "NuggetAbandonedcabin.bmp", "ypNuggetDroppedwoodAsian.bmp",
                             "ypNuggetTreasureShipWreck.bmp", "Amazonia.bmp", "Newengland.bmp"})
        EXPECT_TRUE(std::filesystem::is_regular_file(unpacked_.pic() / file)) << file;
}

TEST_F(CrossReference, EveryPortraitThatTheCataloguesNameExists)
{
    // The lower-cased file names of ico/, for the case-insensitive portrait checks.
    const std::set<std::string> portraits = lowerCaseNames(unpacked_.ico());
    for (const std::string edition : editions) {
        // Picture attributes from every category of the Units catalogue, since the XPath matches
        // at any depth.
        const auto pictures = attributeValues(unpacked_.catalogue(edition, edition + "Units.xml"), "picture");
        // A non-empty result keeps the loop below from passing without checking anything.
        EXPECT_FALSE(pictures.empty()) << edition;
        for (const std::string& picture : pictures)
            EXPECT_TRUE(portraits.count(lowerCase(picture))) << edition << ": portrait " << picture;
    }
    // The AD technology catalogue must name 28 icons, each present in ico/ in some letter case.
    const auto icons = attributeValues(unpacked_.catalogue("AD", "ADTechNuggets.xml"), "icon");
    EXPECT_EQ(icons.size(), 28u);
    for (const std::string& icon : icons)
        EXPECT_TRUE(portraits.count(lowerCase(icon))) << "technology icon " << icon;
    // This icon is checked by its exact spelling, unlike the case-insensitive icon checks above.
    EXPECT_TRUE(std::filesystem::is_regular_file(unpacked_.ico() / "CoinTech.jpg"));
    // Portraits used by fixed name, each checked with its exact spelling.
    for (const char* fixed : {"generate_food_portrait.jpg", "generate_wood_portrait.jpg", "generate_coin_portrait.jpg",
                              "generate_fame_portrait.jpg", "generate_trade_portrait.jpg", "stables_portrait.jpg",
                              "barracks_portraits.jpg", "artillery_depot_portrait.jpg", "villager_portrait.jpg",
                              "explorer_portrait.jpg"})
        EXPECT_TRUE(std::filesystem::is_regular_file(unpacked_.ico() / fixed)) << fixed;
}

TEST_F(CrossReference, UnitsFilesHoldTheirCategoriesInOrderAndSize)
{
    using Categories = std::vector<std::pair<std::string, int>>;
    // For each edition, the category element names below Unitsliste in the order they must stand,
    // with the number of units in each. AD adds Schiffe and puts Convert last.
    const std::pair<const char*, Categories> expected[] = {
        {"CL", {{"Artillerie", 10}, {"Infantrie", 29}, {"Kavallerie", 14}, {"Söldner", 17}, {"Convert", 4},
                {"Tiere", 10}, {"Wagen", 4}}},
        {"WC", {{"Artillerie", 13}, {"Infantrie", 54}, {"Kavallerie", 23}, {"Söldner", 31}, {"Convert", 6},
                {"Tiere", 10}, {"Wagen", 12}}},
        {"AD", {{"Artillerie", 19}, {"Infantrie", 76}, {"Kavallerie", 49}, {"Söldner", 48}, {"Tiere", 24},
                {"Wagen", 37}, {"Schiffe", 14}, {"Convert", 6}}},
    };
    // Each total is the sum of that edition's category sizes, for example CL: 10+29+14+17+4+10+4 =
    // 88, and AD adds up to 273.
    const std::pair<const char*, int> totals[] = {{"CL", 88}, {"WC", 149}, {"AD", 273}};
    // An index loop, because expected and totals are parallel arrays in the same edition order.
    for (std::size_t i = 0; i < std::size(expected); ++i) {
        const auto& [edition, categories] = expected[i];
        pugi::xml_document units;
        // ASSERT_NO_FATAL_FAILURE ends the test when loadXml's own assertion fails, instead of
        // comparing an empty document.
        ASSERT_NO_FATAL_FAILURE(loadXml(units, unpacked_.catalogue(edition, std::string(edition) + "Units.xml")));
        Categories found;
        int rows = 0;
        for (const pugi::xml_node unit : units.child("ProtoID").child("Unitsliste").children()) {
            // Comments and other non-element children are skipped, so they neither count as rows
            // nor split a run of one category.
            if (unit.type() != pugi::node_element)
                continue;
            ++rows;
            // Run-length grouping: a new pair starts whenever the element name changes.
            // Artillerie, Artillerie, Infantrie gives {Artillerie, 2}, {Infantrie, 1}, so a
            // category that appears in two separate runs shows up twice and the comparison fails.
            if (found.empty() || found.back().first != unit.name())
                found.emplace_back(unit.name(), 0);
            ++found.back().second;
        }
        EXPECT_EQ(rows, totals[i].second) << edition;
        // A single comparison checks names, order and sizes together.
        EXPECT_EQ(found, categories) << edition << ": categories must stand together, in this order";
    }
}

TEST_F(CrossReference, AsianDynastiesUnitsStandInTheOrderThatLookUpsRelyOn)
{
    pugi::xml_document units;
    ASSERT_NO_FATAL_FAILURE(loadXml(units, unpacked_.catalogue("AD", "ADUnits.xml")));
    const pugi::xml_node list = units.child("ProtoID").child("Unitsliste");
    // child("Tiere") returns the first Tiere element, so the first animal must be Nashorn.
    EXPECT_STREQ(list.child("Tiere").attribute("dename").value(), "Nashorn");
    // Returns the first direct child with this dename, whatever its category element.
    const pugi::xml_node sohei = list.find_child_by_attribute("dename", "Sohei");
    EXPECT_STREQ(sohei.name(), "Infantrie");
    EXPECT_STREQ(sohei.attribute("protoname").value(), "ypNatSohei");
    // The lookup goes by proto name. If nothing matches, the null node's attribute value is the
    // empty string, so the comparison fails.
    EXPECT_STREQ(list.find_child_by_attribute("protoname", "Cougar").attribute("dename").value(), "Berglöwe");
}
