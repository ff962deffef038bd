// SPDX-License-Identifier: GPL-3.0-or-later
#include "model/EditionProfile.h"
#include "model/GamePaths.h"
#include "model/ListFiles.h"
#include "model/WorkFolderPaths.h"
#include "platform/Files.h"

#include "tests/model/ModelCoreFixtures.h"
#include "tests/support/RealData.h"
#include "tests/support/TempDir.h"

#include <gtest/gtest.h>

#include <set>
#include <stdexcept>
#include <string_view>

namespace {

namespace fs = std::filesystem;
using model::Edition;

bool isBelow(const fs::path& path, const fs::path& folder)
{
    const std::string text = path.lexically_normal().string();
    const std::string prefix = (folder / "").lexically_normal().string();
    return text.rfind(prefix, 0) == 0;
}

// The catalogue files an edition's profile names, each with the field it fills.
std::vector<std::pair<const char*, fs::path>> catalogues(const model::EditionProfile& profile)
{
    return {{"OriginalCataloguePath", profile.OriginalCataloguePath},
            {"MapTypesPath", profile.MapTypesPath},
            {"UnitsPath", profile.UnitsPath},
            {"GuardianIndexPath", profile.GuardianIndexPath},
            {"SpawnIndexPath", profile.SpawnIndexPath},
            {"ResourcesPath", profile.ResourcesPath},
            {"ConvertableUnitsPath", profile.ConvertableUnitsPath},
            {"AbstractTypesPath", profile.AbstractTypesPath},
            {"NuggetPicturesPath", profile.NuggetPicturesPath},
            {"AnimGuardiansPath", profile.AnimGuardiansPath},
            {"UnitDescriptionsPath", profile.UnitDescriptionsPath}};
}

// A work folder whose carried catalogue folder is the one the program carries.
class CarriedWorkFolder {
public:
    CarriedWorkFolder()
    {
        const model::WorkFolderPaths paths(work());
        fs::create_directories(paths.programFolder());
        fs::create_directory_symlink(testsupport::sourceDir() / "resources/xml", paths.catalogueFolder());
    }
    fs::path work() const { return temp_ / "work"; }
    fs::path game() const { return temp_ / "game"; }

private:
    testsupport::TempDir temp_;
};

// Every file a profile names is one the program carries, found whatever the letter case it is
// spelt in there (the carried "ADUnits.XML" is opened for "ADUnits.xml"); the technology files
// only for the edition whose original list grants technologies.
TEST(EditionProfile, NamesTheCataloguesTheProgramCarries)
{
    const CarriedWorkFolder folders;
    for (Edition edition : model::AllEditions) {
        const model::EditionProfile profile = model::SelectEdition(edition, folders.work(), folders.game());
        SCOPED_TRACE(profile.EditionCode);
        for (const auto& [field, path] : catalogues(profile))
            EXPECT_TRUE(platform::isRegularFile(path)) << field << ": " << path;
        const bool grantsTechnologies =
            modelcore::readBytes(profile.OriginalCataloguePath).find("<type>GiveTech</type>") != std::string::npos;
        EXPECT_EQ(!profile.TechNuggetsPath.empty(), grantsTechnologies);
        EXPECT_EQ(!profile.TechTreePath.empty(), grantsTechnologies);
        if (grantsTechnologies) {
            EXPECT_TRUE(platform::isRegularFile(profile.TechNuggetsPath)) << profile.TechNuggetsPath;
        }
    }
}

// The game's files lie below the game folder, everything else below the work folder; and each
// edition writes its own string table and keeps its own lists, while the list installed in the
// game is one file for all of them.
TEST(EditionProfile, GameFilesFromTheGameFolderAndTheRestFromTheWorkFolder)
{
    const fs::path work = "/home/u/Documents/My Games/Age of Empires 3";
    const fs::path game = "/games/aoe3";
    std::set<fs::path> stringTables, listFolders, installedLists;
    for (Edition edition : model::AllEditions) {
        const model::EditionProfile profile = model::SelectEdition(edition, work, game);
        SCOPED_TRACE(profile.EditionCode);
        ASSERT_EQ(profile.edition, edition);
        for (const auto& [field, path] : catalogues(profile))
            EXPECT_TRUE(isBelow(path, work)) << field << ": " << path;
        EXPECT_TRUE(isBelow(profile.ListFolder, work));
        EXPECT_TRUE(isBelow(profile.CommitJournalPath, work));
        for (const fs::path& gameFile : {profile.StringTablePath, profile.ProtoPath, profile.InstalledListPath})
            EXPECT_TRUE(isBelow(gameFile, game)) << gameFile;
        if (!profile.TechTreePath.empty()) {
            EXPECT_TRUE(isBelow(profile.TechTreePath, game));
        }
        EXPECT_GT(profile.OwnStringThreshold, 0);
        stringTables.insert(profile.StringTablePath);
        listFolders.insert(profile.ListFolder);
        installedLists.insert(profile.InstalledListPath);
    }
    EXPECT_EQ(stringTables.size(), model::AllEditions.size());
    EXPECT_EQ(listFolders.size(), model::AllEditions.size());
    EXPECT_EQ(installedLists.size(), 1u);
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

TEST(EditionProfile, UnknownCodesAreRefused)
{
    EXPECT_THROW(model::SelectEdition("cl", "/w", "/g"), std::invalid_argument);
    EXPECT_THROW(model::SelectEdition("", "/w", "/g"), std::invalid_argument);
    EXPECT_FALSE(model::EditionFromCode("XX").has_value());
}

TEST(EditionFacts, EveryEditionHasItsOwnFilesAndItsCodeLeadsBackToIt)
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
}

// The names the file dialog lists are the lists' names, and each leads back to its file: what the
// dialog shows can be opened, whatever the letter case of the extension.
TEST(ListFiles, TheListsOfAFolderInTheOrderOfTheWindowsFileSystem)
{
    testsupport::TempDir folder;
    for (const char* file : {"b.xml", "A.xml", "A B.xml", "c.XML", "notiz.txt", ".xml", "a_.xml"})
        platform::writeFileAtomic(folder / file, "");
    fs::create_directories(folder / "ordner.xml");

    // Whole names compared in upper case: "A B.XML" < "A.XML" < "A_.XML" < "B.XML" < "C.XML".
    const std::vector<std::string> names = model::ListFiles::NamesIn(folder.path());
    EXPECT_EQ(names, (std::vector<std::string>{"A B", "A", "a_", "b", "c"}));
    const std::vector<fs::path> files = model::ListFiles::In(folder.path());
    ASSERT_EQ(files.size(), names.size());
    for (std::size_t index = 0; index < names.size(); ++index) {
        EXPECT_EQ(model::ListFiles::FileOf(folder.path(), names[index]), files[index]) << names[index];
        EXPECT_EQ(model::ListFiles::NameOf(files[index]), names[index]);
    }
    EXPECT_EQ(model::ListFiles::FileOf(folder.path(), "C"), folder / "c.XML") << "one list, whatever the case";
    EXPECT_EQ(model::ListFiles::FileOf(folder.path(), "Neu"), folder / "Neu.xml") << "a new list's file";
    EXPECT_TRUE(model::ListFiles::NamesIn(folder / "fehlt").empty());
    EXPECT_TRUE(model::ListFiles::NamesIn(fs::path()).empty());
}

} // namespace
