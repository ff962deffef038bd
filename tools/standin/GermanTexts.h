// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "tools/standin/CatalogueTreasure.h"
#include "tools/standin/CatalogueUnit.h"
#include "tools/standin/EditionCatalogue.h"
#include "tools/standin/TechCatalogue.h"

#include <cstddef>
#include <string>

namespace standin {

// The German texts behind the string ids that the catalogues name: unit descriptions and the
// treasures' rollover and apply texts, written the way the game words them.
class GermanTexts {
public:
    // techs may be null (CL and WC have no technology treasures).
    GermanTexts(const EditionCatalogue& catalogue, const TechCatalogue* techs);

    // The n-th unit of the catalogue; n varies the sentence within the unit's category.
    std::string unitDescription(const CatalogueUnit& unit, std::size_t n) const;
    // The game's own description of that unit, as its unit data names it: worded unlike
    // unitDescription, so that a reader shows which of the two it found.
    std::string gameUnitDescription(const CatalogueUnit& unit, std::size_t n) const;
    std::string treasureRollover(const CatalogueTreasure& treasure) const;
    // Holds "%1s", the game's placeholder for the finder's name.
    std::string treasureApply(const CatalogueTreasure& treasure) const;
    // The game's text behind id 38180, which the editor rewrites at its first start.
    static std::string noInfoText();

private:
    std::string describe(const CatalogueUnit& unit, std::size_t variant, const std::string& separator) const;
    std::string unitsPhrase(const std::vector<std::string>& protoNames, const std::string& count) const;
    std::string prisonersPhrase(const std::vector<std::string>& protoNames) const;
    std::string techName(const std::string& gameName) const;

    const EditionCatalogue& catalogue_;
    const TechCatalogue* techs_;
};

} // namespace standin
