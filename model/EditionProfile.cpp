#include "model/EditionProfile.h"

#include "platform/FileCommit.h"
#include "platform/Files.h"

#include <stdexcept>

namespace fs = std::filesystem;

namespace model {

// "Upper.XML" is the list "Upper", and "AAA" names "aaa.xml": one list, whatever the letter case.
fs::path EditionProfile::ListFile(const std::string& activeListName) const
{
    return platform::resolveCaseBlind(ListFolder, activeListName + ".xml");
}

fs::path ListFolderBelowWork(Edition edition)
{
    return fs::path("nuggets") / "new" / std::string(FactsOf(edition).code);
}

EditionProfile SelectEdition(Edition edition, const fs::path& workFolder, const fs::path& gameFolder)
{
    const EditionFacts& facts = FactsOf(edition);
    const std::string code(facts.code);
    const fs::path catalogueFolder = fs::path("nuggets") / "xml" / code;
    // The carried files are spelt with varying case (WCUnits.XML is opened as WCUnits.xml).
    const auto catalogue = [&](const std::string& suffix) {
        return platform::resolveCaseBlind(workFolder, catalogueFolder / (code + suffix));
    };

    EditionProfile profile;
    profile.edition = edition;
    profile.EditionCode = code;
    profile.CatalogueCaption = facts.catalogueCaption;
    profile.OriginalCataloguePath = catalogue("Nuggets.xml");
    profile.ListFolder = platform::resolveCaseBlind(workFolder, ListFolderBelowWork(edition));
    profile.StringTablePath = platform::resolveCaseBlind(gameFolder, fs::path("data") / facts.stringTable);
    profile.ProtoPath = platform::resolveCaseBlind(gameFolder, fs::path("data") / facts.protoFile);
    profile.UnitDescriptionsPath =
        platform::resolveCaseBlind(workFolder, fs::path("nuggets") / "xml" / "UnitDescriptions.xml");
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
        profile.TechTreePath = platform::resolveCaseBlind(gameFolder, fs::path("data") / facts.techTree);
    }
    profile.OwnStringThreshold = facts.ownStringThreshold;
    profile.InstalledListPath = platform::resolveCaseBlind(gameFolder, fs::path("data") / "nuggets.xml");
    profile.CommitJournalPath = workFolder / platform::FileCommit::JournalName;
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
