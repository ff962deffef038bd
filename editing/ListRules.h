// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

namespace editing {

// The game needs at least this many treasures in a list it plays with: a shorter list is not
// installed, and the composition page shows its count in red until it is reached.
inline constexpr int MinimumListSize = 10;

inline constexpr bool IsPlayableListSize(int treasures)
{
    return treasures >= MinimumListSize;
}

} // namespace editing
