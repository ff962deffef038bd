// SPDX-License-Identifier: GPL-3.0-or-later
// Where the program's files lie: below the work folder in one folder of its own, below the game
// folder in the game's data folder, found whatever their letter case.

#include "model/GamePaths.h"
#include "model/WorkFolderPaths.h"

#include "tests/model/ModelCoreFixtures.h"
#include "tests/support/TempDir.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <set>

namespace {

namespace fs = std::filesystem;
using model::Edition;

bool isBelow(const fs::path& path, const fs::path& folder)
{
    const auto [end, rest] = std::mismatch(folder.begin(), folder.end(), path.begin(), path.end());
    return end == folder.end() && rest != path.end();
}

// The reset removes the program's folder whole: everything else the program keeps there goes
// with it, and the lists of the editions never share a folder.
TEST(WorkFolderPaths, EverythingButTheManualAndTheJournalLiesInTheProgramsFolder)
{
    const model::WorkFolderPaths paths("/home/u/Documents/My Games/Age of Empires 3");
    const fs::path own = paths.programFolder();
    EXPECT_TRUE(isBelow(own, paths.workFolder()));
    std::vector<fs::path> inside = {paths.pictureFolder(), paths.catalogueFolder(), paths.portraitFolder(),
                                    paths.unitDescriptions(), paths.statusFile()};
    std::set<fs::path> listFolders;
    for (Edition edition : model::AllEditions) {
        inside.push_back(paths.listFolder(edition));
        inside.push_back(paths.editionCatalogues(edition));
        if (!paths.carriedTechTree(edition).empty())
            inside.push_back(paths.carriedTechTree(edition));
        EXPECT_EQ(paths.carriedTechTree(edition).empty(), !model::FactsOf(edition).hasTechTree());
        listFolders.insert(paths.listFolder(edition));
    }
    for (const fs::path& path : inside)
        EXPECT_TRUE(isBelow(path, own)) << path;
    EXPECT_EQ(listFolders.size(), model::AllEditions.size());
    const std::vector<fs::path> all = paths.listFolders();
    EXPECT_EQ(std::set<fs::path>(all.begin(), all.end()), listFolders);
    for (const fs::path& beside : {paths.manual(), paths.commitJournal()}) {
        EXPECT_TRUE(isBelow(beside, paths.workFolder())) << beside;
        EXPECT_FALSE(isBelow(beside, own)) << beside;
    }
}

// A folder or file of another letter case is used where it exists; a missing one keeps the
// program's spelling, so that the path names a file to create.
TEST(FolderPaths, ExistingEntriesAreFoundWhateverTheirCase)
{
    testsupport::TempDir temp;
    modelcore::writeBytes(temp / "game/DATA/NUGGETS.XML", "<nuggets/>");
    modelcore::writeBytes(temp / "work/Nuggets/XML/cfgnug.xml", "<Info/>");

    const model::GamePaths game(temp / "game");
    EXPECT_EQ(game.installedList(), temp / "game/DATA/NUGGETS.XML");
    EXPECT_EQ(game.keptModList().parent_path(), temp / "game/DATA");
    EXPECT_FALSE(fs::exists(game.keptModList()));
    const model::WorkFolderPaths work(temp / "work");
    EXPECT_EQ(work.statusFile(), temp / "work/Nuggets/XML/cfgnug.xml");
    EXPECT_EQ(work.listFolder(Edition::CL).parent_path().parent_path(), temp / "work/Nuggets");
}

// Each edition has its own string table and backup; only an edition with technology treasures
// names a technology tree.
TEST(GamePaths, EachEditionHasItsOwnFilesInTheDataFolder)
{
    const model::GamePaths game("/games/aoe3");
    std::set<fs::path> files;
    for (Edition edition : model::AllEditions) {
        for (const fs::path& file : {game.stringTable(edition), game.stringTableBackup(edition),
                                     game.protoFile(edition), game.techTree(edition), game.techTreeBackup(edition)}) {
            if (file.empty())
                continue;
            EXPECT_EQ(file.parent_path(), game.dataFolder()) << file;
            EXPECT_TRUE(files.insert(file).second) << file << " twice";
        }
        EXPECT_EQ(game.techTree(edition).empty(), !model::FactsOf(edition).hasTechTree());
    }
    EXPECT_EQ(files.count(game.installedList()), 0u);
    EXPECT_EQ(files.count(game.keptModList()), 0u);
    EXPECT_NE(game.installedList(), game.keptModList());
}

} // namespace
