#include "model/EditionProfile.h"

#include "platform/Files.h"

#include <stdexcept>

namespace fs = std::filesystem;

namespace model {

namespace {

const char* catalogueCaption(Edition edition)
{
    switch (edition) {
    case Edition::CL:
        return "AoE III Classic : Nuggetlist";
    case Edition::WC:
        return "The War Chiefs : Nuggetlist";
    case Edition::AD:
        return "Asian Dynasties : Nuggetlist";
    }
    return "";
}

const char* stringTableName(Edition edition)
{
    switch (edition) {
    case Edition::CL:
        return "stringtable.xml";
    case Edition::WC:
        return "stringtablex.xml";
    case Edition::AD:
        return "stringtabley.xml";
    }
    return "";
}

const char* protoName(Edition edition)
{
    switch (edition) {
    case Edition::CL:
        return "proto.xml";
    case Edition::WC:
        return "protox.xml";
    case Edition::AD:
        return "protoy.xml";
    }
    return "";
}

} // namespace

// "Upper.XML" is the list "Upper", and "AAA" names "aaa.xml": one list, whatever the letter case.
fs::path EditionProfile::ListFile(const std::string& activeListName) const
{
    return platform::resolveCaseBlind(ListFolder, activeListName + ".xml");
}

EditionProfile SelectEdition(Edition edition, const fs::path& workFolder, const fs::path& gameFolder)
{
    const std::string code(model::EditionCode(edition));
    const fs::path catalogueFolder = fs::path("nuggets") / "xml" / code;
    // The carried files are spelt with varying case (WCUnits.XML is opened as WCUnits.xml).
    const auto catalogue = [&](const std::string& suffix) {
        return platform::resolveCaseBlind(workFolder, catalogueFolder / (code + suffix));
    };

    EditionProfile profile;
    profile.edition = edition;
    profile.EditionCode = code;
    profile.NuggetNodePath = edition == Edition::AD ? "nuggets/nugget" : "nugget";
    profile.CatalogueCaption = catalogueCaption(edition);
    profile.OriginalCataloguePath = catalogue("Nuggets.xml");
    profile.ListFolder = platform::resolveCaseBlind(workFolder, fs::path("nuggets") / "new" / code);
    profile.StringTablePath =
        platform::resolveCaseBlind(gameFolder, fs::path("data") / stringTableName(edition));
    profile.ProtoPath = platform::resolveCaseBlind(gameFolder, fs::path("data") / protoName(edition));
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
    if (edition == Edition::AD) {
        profile.TechNuggetsPath = catalogue("TechNuggets.xml");
        profile.TechTreePath = platform::resolveCaseBlind(gameFolder, fs::path("data") / "techtreey.xml");
    }
    profile.OwnStringThreshold = model::OwnStringThreshold(edition);
    profile.InstalledListPath = platform::resolveCaseBlind(gameFolder, fs::path("data") / "nuggets.xml");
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
