// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <string_view>

namespace editing {

// Whether a nugget unit is one of the water treasures: their picture is a whole water scene, and
// the game's skirmish does not place them on land maps. Compared as the unit names are written.
bool IsWaterTreasure(std::string_view nuggetUnit);

} // namespace editing
