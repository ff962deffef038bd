// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "model/AnimGuardianCatalogue.h"
#include "model/CarriedUnitDescriptions.h"
#include "model/CategoryIndex.h"
#include "model/ProtoUnits.h"
#include "model/StringTableTexts.h"
#include "model/TechCatalogue.h"
#include "model/UnitsCatalogue.h"

#include <filesystem>
#include <map>
#include <memory>

namespace dialogs {

// One reader per catalogue file, kept for the whole run and shared by the dialogs. Each reader
// keeps its parsed file until the file changes on disk, so a unit preview does not parse the
// multi-megabyte string table or the game's unit data again at every click.
class CatalogueCache {
public:
    const model::UnitsCatalogue& units(const std::filesystem::path& file);
    const model::StringTableTexts& stringTable(const std::filesystem::path& file);
    const model::CategoryIndex& categoryIndex(const std::filesystem::path& file);
    const model::AnimGuardianCatalogue& animGuardians(const std::filesystem::path& file);
    const model::TechCatalogue& techs(const std::filesystem::path& file);
    const model::ProtoUnits& protoUnits(const std::filesystem::path& file);
    const model::CarriedUnitDescriptions& unitDescriptions(const std::filesystem::path& file);

private:
    template <class Reader> using Readers = std::map<std::filesystem::path, std::unique_ptr<Reader>>;

    template <class Reader>
    static const Reader& readerOf(Readers<Reader>& readers, const std::filesystem::path& file);

    Readers<model::UnitsCatalogue> units_;
    Readers<model::StringTableTexts> stringTables_;
    Readers<model::CategoryIndex> indexes_;
    Readers<model::AnimGuardianCatalogue> animGuardians_;
    Readers<model::TechCatalogue> techs_;
    Readers<model::ProtoUnits> protoUnits_;
    Readers<model::CarriedUnitDescriptions> unitDescriptions_;
};

} // namespace dialogs
