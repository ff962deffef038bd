// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <string>
#include <vector>

namespace standin {

// One treasure of an edition's original catalogue: its two text ids and the values that the
// texts describe.
struct CatalogueTreasure {
    std::string type; // "AdjustResource", "ConvertUnit", ...
    std::string resource;
    std::string amount;
    std::string targetType;
    std::string tech;
    std::vector<std::string> convertUnits; // one proto name per freed unit
    std::vector<std::string> spawnUnits;
    long rolloverId = 0;
    long applyId = 0;
};

} // namespace standin
