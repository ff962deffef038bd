// SPDX-License-Identifier: GPL-3.0-or-later
#include "dialogs/CatalogueCache.h"

namespace dialogs {

template <class Reader>
const Reader& CatalogueCache::readerOf(Readers<Reader>& readers, const std::filesystem::path& file)
{
    std::unique_ptr<Reader>& reader = readers[file];
    if (!reader)
        reader = std::make_unique<Reader>(file);
    return *reader;
}

const model::UnitsCatalogue& CatalogueCache::units(const std::filesystem::path& file)
{
    return readerOf(units_, file);
}

const model::StringTableTexts& CatalogueCache::stringTable(const std::filesystem::path& file)
{
    return readerOf(stringTables_, file);
}

const model::CategoryIndex& CatalogueCache::categoryIndex(const std::filesystem::path& file)
{
    return readerOf(indexes_, file);
}

const model::AnimGuardianCatalogue& CatalogueCache::animGuardians(const std::filesystem::path& file)
{
    return readerOf(animGuardians_, file);
}

const model::TechCatalogue& CatalogueCache::techs(const std::filesystem::path& file)
{
    return readerOf(techs_, file);
}

const model::ProtoUnits& CatalogueCache::protoUnits(const std::filesystem::path& file)
{
    return readerOf(protoUnits_, file);
}

const model::CarriedUnitDescriptions& CatalogueCache::unitDescriptions(const std::filesystem::path& file)
{
    return readerOf(unitDescriptions_, file);
}

} // namespace dialogs
