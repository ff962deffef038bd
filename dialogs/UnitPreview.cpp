#include "dialogs/UnitPreview.h"

#include "dialogs/CatalogueCache.h"
#include "dialogs/DialogError.h"
#include "dialogs/PictureFiles.h"
#include "model/EditionProfile.h"

namespace dialogs {

UnitPreview UnitPreview::of(CatalogueCache& catalogues, const model::EditionProfile& profile,
                            const std::filesystem::path& portraitFolder,
                            const std::optional<std::string>& category, const std::string& germanName)
{
    const model::UnitsCatalogue& units = catalogues.units(profile.UnitsPath);
    const std::optional<model::UnitEntry> unit =
        category ? units.findInCategory(*category, germanName) : units.findByGermanName(germanName);
    if (!unit)
        throw DialogError("Die Einheit „" + germanName + "“ steht nicht in der Einheitenliste.");

    UnitPreview result;
    result.portrait = PictureFiles::load(portraitFolder, QString::fromStdString(unit->picture));
    const std::optional<std::string> text =
        catalogues.stringTable(profile.StringTablePath).text(unit->rolloverId);
    result.description = QString::fromStdString(text.value_or(std::string()));
    return result;
}

} // namespace dialogs
