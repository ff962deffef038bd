// SPDX-License-Identifier: GPL-3.0-or-later
#include "dialogs/UnitPreview.h"

#include "dialogs/CatalogueCache.h"
#include "dialogs/DialogError.h"
#include "dialogs/PictureFiles.h"
#include "model/EditionProfile.h"
#include "model/UnitDescriptions.h"

namespace dialogs {

UnitPreview UnitPreview::of(CatalogueCache& catalogues, const model::EditionProfile& profile,
                            const std::filesystem::path& portraitFolder,
                            const std::optional<std::string>& category, const std::string& germanName)
{
    const model::UnitsCatalogue& units = catalogues.units(profile.UnitsPath);
    const std::optional<model::UnitEntry> unit =
        category ? units.findInCategory(*category, germanName) : units.findByGermanName(germanName);
    if (!unit)
        throw DialogError("Die Einheit »" + germanName + "« steht nicht in der Einheitenliste.");

    UnitPreview result;
    result.portrait = PictureFiles::load(portraitFolder, QString::fromStdString(unit->picture));
    const model::UnitDescriptions descriptions(catalogues.protoUnits(profile.ProtoPath),
                                               catalogues.stringTable(profile.StringTablePath),
                                               catalogues.unitDescriptions(profile.UnitDescriptionsPath));
    result.description = QString::fromStdString(descriptions.of(*profile.edition, *unit));
    return result;
}

} // namespace dialogs
