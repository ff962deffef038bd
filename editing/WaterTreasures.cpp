// SPDX-License-Identifier: GPL-3.0-or-later
#include "editing/WaterTreasures.h"

#include <algorithm>
#include <array>

namespace editing {

bool IsWaterTreasure(std::string_view nuggetUnit)
{
    static constexpr std::array<std::string_view, 5> WaterUnits{
        "ypNuggetEuropeanWreck", "ypNuggetTurtleIsland", "YPNuggetTreasureShipWreck",
        "ypNuggetSeaLionRock",   "ypNuggetKelp",
    };
    // Exact comparison against the five names, so a spelling that differs only in letter case is
    // not a water treasure.
    return std::find(WaterUnits.begin(), WaterUnits.end(), nuggetUnit) != WaterUnits.end();
}

} // namespace editing
