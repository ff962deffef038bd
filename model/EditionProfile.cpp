// SPDX-License-Identifier: GPL-3.0-or-later
#include "model/EditionProfile.h"

#include "model/GamePaths.h"
#include "model/ListFiles.h"
#include "model/WorkFolderPaths.h"
#include "platform/Files.h"

#include <stdexcept>

namespace fs = std::filesystem;

namespace model {

fs::path EditionProfile::ListFile(const std::string& activeListName) const
{
    return ListFiles::FileOf(ListFolder, activeListName);
}

EditionProfile SelectEdition(Edition edition, const fs::path& workFolder, const fs::path& gameFolder)
{
    const EditionFacts& facts = FactsOf(edition);
    const std::string code(facts.code);
    const WorkFolderPaths work(workFolder);
    const GamePaths game(gameFolder);
    const fs::path catalogueFolder = work.editionCatalogues(edition);
    // The carried files are spelt with varying case (WCUnits.XML is opened as WCUnits.xml).
    const auto catalogue = [&](const std::string& suffix) {
        return platform::resolveCaseBlind(catalogueFolder, code + suffix);
    };

    EditionProfile profile;
    profile.edition = edition;
    profile.EditionCode = code;
    profile.CatalogueCaption = facts.catalogueCaption;
    profile.OriginalCataloguePath = catalogue("Nuggets.xml");
    profile.ListFolder = work.listFolder(edition);
    profile.StringTablePath = game.stringTable(edition);
    profile.ProtoPath = game.protoFile(edition);
    profile.UnitDescriptionsPath = work.unitDescriptions();
    profile.MapTypesPath = catalogue("MapTypes.txt");
    profile.UnitsPath = catalogue("Units.xml");
    profile.GuardianIndexPath = catalogue("GuardianIndex.xml");
    profile.SpawnIndexPath = catalogue("UnitsIndexSpawn.xml");
    profile.ResourcesPath = catalogue("Resources.txt");
    profile.ConvertableUnitsPath = catalogue("ConvertableUnits.txt");
    profile.AbstractTypesPath = catalogue("AbstractType.txt");
    profile.NuggetPicturesPath = catalogue("NuggetPicture.txt");
    profile.AnimGuardiansPath = catalogue("AnimGuardians.xml");
    if (facts.hasTechTree()) {
        profile.TechNuggetsPath = catalogue("TechNuggets.xml");
        profile.TechTreePath = game.techTree(edition);
    }
    profile.OwnStringThreshold = facts.ownStringThreshold;
    profile.InstalledListPath = game.installedList();
    profile.CommitJournalPath = work.commitJournal();
    profile.WorkFolder = workFolder;
    return profile;
}

EditionProfile SelectEdition(std::string_view code, const fs::path& workFolder, const fs::path& gameFolder)
{
    const auto edition = EditionFromCode(code);
    if (!edition)
        throw std::invalid_argument("unknown edition code: " + std::string(code));
    return SelectEdition(*edition, workFolder, gameFolder);
}

} // namespace model
