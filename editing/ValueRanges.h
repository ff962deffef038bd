// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

namespace editing {

// The range, step and decimals of a number the editor edits, and the value it starts with.
struct ValueRange {
    double minimum;
    double maximum;
    double step;
    int decimals;
    double start;
};

inline constexpr ValueRange DifficultyRange{1, 4, 1, 0, 1};
inline constexpr ValueRange ResourceRange{10, 50000, 10, 2, 10};
inline constexpr ValueRange SpawnRange{1, 25, 1, 2, 1};
// Percentages.
inline constexpr ValueRange TargetRange{5, 200, 5, 0, 5};
inline constexpr ValueRange TechRange{1, 100, 1, 0, 1};

} // namespace editing
