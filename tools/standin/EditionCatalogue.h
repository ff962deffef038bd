// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "tools/standin/CatalogueTreasure.h"
#include "tools/standin/CatalogueUnit.h"

#include <filesystem>
#include <string>
#include <vector>

namespace standin {

// The units and original treasures of one edition, read from the committed catalogue files
// (<resources>/<code>/<code>Units.xml and <code>Nuggets.xml, names matched without regard to case).
class EditionCatalogue {
public:
    // Throws std::runtime_error when a file is missing, malformed, or names a non-numeric id.
    static EditionCatalogue load(const std::filesystem::path& resources, const std::string& code);

    const std::vector<CatalogueUnit>& units() const { return units_; }
    const std::vector<CatalogueTreasure>& treasures() const { return treasures_; }
    // The German name of the first unit with that proto name, else the proto name itself.
    std::string germanUnitName(const std::string& protoName) const;

private:
    std::vector<CatalogueUnit> units_;
    std::vector<CatalogueTreasure> treasures_;
};

} // namespace standin
