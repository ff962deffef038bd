#include "model/EditionProfile.h"
#include "model/ListFileNames.h"
#include "platform/Files.h"

#include "tests/model/ModelCoreFixtures.h"
#include "tests/support/TempDir.h"

#include <gtest/gtest.h>

#include <set>
#include <stdexcept>
#include <string_view>

namespace {

namespace fs = std::filesystem;
using model::Edition;

struct ProfileCase {
    const char* code;
    const char* caption;
    const char* stringTable;
    long long threshold;
    bool hasTechnology;
};

const ProfileCase kProfiles[] = {
    {"CL", "AoE III Classic : Nuggetlist", "stringtable.xml", 43565, false},
    {"WC", "The War Chiefs : Nuggetlist", "stringtablex.xml", 49134, false},
    {"AD", "Asian Dynasties : Nuggetlist", "stringtabley.xml", 70524, true},
};

class EditionProfileTest : public ::testing::TestWithParam<ProfileCase> {};

TEST_P(EditionProfileTest, FillsEveryFieldOfTheEdition)
{
    const ProfileCase& expected = GetParam();
    const fs::path work = "/home/u/Documents/My Games/Age of Empires 3";
    const fs::path game = "/games/aoe3";
    const model::EditionProfile profile = model::SelectEdition(expected.code, work, game);
    const std::string code = expected.code;
    const fs::path xml = work / "nuggets" / "xml" / code;

    ASSERT_TRUE(profile.edition.has_value());
    EXPECT_EQ(model::EditionCode(*profile.edition), code);
    EXPECT_EQ(profile.EditionCode, code);
    EXPECT_EQ(profile.CatalogueCaption, expected.caption);
    EXPECT_EQ(profile.OwnStringThreshold, expected.threshold);
    EXPECT_EQ(profile.OriginalCataloguePath, xml / (code + "Nuggets.xml"));
    EXPECT_EQ(profile.ListFolder, work / "nuggets" / "new" / code);
    EXPECT_EQ(profile.ListFile("My Nuggets 1"), work / "nuggets" / "new" / code / "My Nuggets 1.xml");
    EXPECT_EQ(profile.StringTablePath, game / "data" / expected.stringTable);
    EXPECT_EQ(profile.InstalledListPath, game / "data" / "nuggets.xml");
    EXPECT_EQ(profile.MapTypesPath, xml / (code + "MapTypes.txt"));
    EXPECT_EQ(profile.UnitsPath, xml / (code + "Units.xml"));
    EXPECT_EQ(profile.GuardianIndexPath, xml / (code + "GuardianIndex.xml"));
    EXPECT_EQ(profile.SpawnIndexPath, xml / (code + "UnitsIndexSpawn.xml"));
    EXPECT_EQ(profile.ResourcesPath, xml / (code + "Resources.txt"));
    EXPECT_EQ(profile.ConvertableUnitsPath, xml / (code + "ConvertableUnits.txt"));
    EXPECT_EQ(profile.AbstractTypesPath, xml / (code + "AbstractType.txt"));
    EXPECT_EQ(profile.NuggetPicturesPath, xml / (code + "NuggetPicture.txt"));
    EXPECT_EQ(profile.AnimGuardiansPath, xml / (code + "AnimGuardians.xml"));
    if (expected.hasTechnology) {
        EXPECT_EQ(profile.TechNuggetsPath, xml / "ADTechNuggets.xml");
        EXPECT_EQ(profile.TechTreePath, game / "data" / "techtreey.xml");
    } else {
        EXPECT_TRUE(profile.TechNuggetsPath.empty());
        EXPECT_TRUE(profile.TechTreePath.empty());
    }
}

INSTANTIATE_TEST_SUITE_P(Editions, EditionProfileTest, ::testing::ValuesIn(kProfiles),
                         [](const auto& info) { return std::string(info.param.code); });

TEST(EditionProfile, ChoosingAnotherEditionClearsTheTechnologyPaths)
{
    model::EditionProfile profile = model::SelectEdition(Edition::AD, "/w", "/g");
    ASSERT_FALSE(profile.TechTreePath.empty());
    profile = model::SelectEdition(Edition::WC, "/w", "/g");
    EXPECT_TRUE(profile.TechNuggetsPath.empty());
    EXPECT_TRUE(profile.TechTreePath.empty());
}

TEST(EditionProfile, FindsFilesWhoseNamesDifferInCase)
{
    testsupport::TempDir temp;
    const fs::path work = temp / "work";
    const fs::path game = temp / "game";
    modelcore::writeBytes(work / "nuggets/xml/WC/WCUnits.XML", "<ProtoID/>");
    modelcore::writeBytes(game / "Data/StringTableX.xml", "<StringTable/>");

    const model::EditionProfile profile = model::SelectEdition(Edition::WC, work, game);
    EXPECT_EQ(profile.UnitsPath, work / "nuggets/xml/WC/WCUnits.XML");
    EXPECT_EQ(profile.StringTablePath, game / "Data/StringTableX.xml");
    // Files that do not exist keep the names as the program spells them.
    EXPECT_EQ(profile.MapTypesPath, work / "nuggets/xml/WC/WCMapTypes.txt");
}

TEST(EditionProfile, EmptyUntilAnEditionIsChosenAndUnknownCodesAreRefused)
{
    const model::EditionProfile empty;
    EXPECT_FALSE(empty.edition.has_value());
    EXPECT_TRUE(empty.EditionCode.empty());
    EXPECT_TRUE(empty.StringTablePath.empty());
    EXPECT_THROW(model::SelectEdition("cl", "/w", "/g"), std::invalid_argument);
    EXPECT_FALSE(model::EditionFromCode("XX").has_value());
}

} // namespace

namespace {

TEST(EditionFacts, EveryEditionHasItsOwnRowAndItsCodeLeadsBackToIt)
{
    std::set<std::string_view> codes, executables, tables, statusKeys;
    for (Edition edition : model::AllEditions) {
        const model::EditionFacts& facts = model::FactsOf(edition);
        EXPECT_EQ(facts.edition, edition);
        EXPECT_EQ(model::EditionFromCode(facts.code), edition);
        EXPECT_TRUE(codes.insert(facts.code).second) << facts.code;
        EXPECT_TRUE(executables.insert(facts.executable).second) << facts.executable;
        EXPECT_TRUE(tables.insert(facts.stringTable).second) << facts.stringTable;
        EXPECT_TRUE(tables.insert(facts.stringTableBackup).second) << facts.stringTableBackup;
        EXPECT_TRUE(statusKeys.insert(facts.statusGameKey).second) << facts.statusGameKey;
        EXPECT_TRUE(statusKeys.insert(facts.statusListKey).second) << facts.statusListKey;
        // An empty list is a document of the edition's root.
        EXPECT_NE(facts.emptyList.find("<" + std::string(facts.rootElement) + ">"), std::string_view::npos);
        EXPECT_EQ(facts.techTree.empty(), facts.techTreeBackup.empty());
    }
    EXPECT_EQ(model::FactsOf(Edition::AD).executable, "age3y.exe");
    EXPECT_TRUE(model::FactsOf(Edition::AD).hasTechTree());
    EXPECT_FALSE(model::FactsOf(Edition::WC).hasTechTree());
}

TEST(ListFileNames, TheListsOfAFolderInTheOrderOfTheWindowsFileSystem)
{
    testsupport::TempDir folder;
    for (const char* file : {"b.xml", "A.xml", "A B.xml", "c.XML", "notiz.txt", ".xml", "a_.xml"})
        platform::writeFileAtomic(folder / file, "");
    fs::create_directories(folder / "ordner.xml");

    // Whole names compared in upper case: "A B.XML" < "A.XML" < "A_.XML" < "B.XML" < "C.XML".
    EXPECT_EQ(model::ListFileNames(folder.path()), (std::vector<std::string>{"A B", "A", "a_", "b", "c"}));
    EXPECT_TRUE(model::ListFileNames(folder / "fehlt").empty());
    EXPECT_TRUE(model::ListFileNames(fs::path()).empty());
}

} // namespace
