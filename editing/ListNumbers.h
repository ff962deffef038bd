// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "editing/ValueRanges.h"
#include "model/GermanNumber.h"

#include <algorithm>
#include <cmath>
#include <optional>
#include <string>

namespace editing {

// How numbers of a list file become the values of the editor's spin edits. The loader shows them
// so, and the saver asks the same question to tell whether the player changed a value: a value
// that still equals what its file text shows keeps that text.

// Numbers in the list use a decimal point; they are read as German numbers after it became a
// comma, so a comma written by hand is read as well.
inline std::optional<double> ReadListNumber(std::string text)
{
    std::replace(text.begin(), text.end(), '.', ',');
    return model::ParseGermanNumber(text);
}

// A number in the spin edit's precision (rounded to its decimals), not yet brought into its range:
// the number of the file that the info texts name.
inline double RoundedNumber(double value, ValueRange range)
{
    const double scale = std::pow(10.0, range.decimals);
    return std::round(value * scale) / scale;
}

// A number as the spin edit shows it: rounded to its decimals, inside its range.
inline double ShownNumber(double value, ValueRange range)
{
    return std::clamp(RoundedNumber(value, range), range.minimum, range.maximum);
}

// A percentage from a factor is shown as a whole number: 1 - 0.81 is 0.18999... in binary, and
// the player wrote 19.
inline double ShownPercent(double percent, ValueRange range)
{
    return ShownNumber(std::round(percent), range);
}

// A value the spin edit cannot show as it is: outside its range.
inline bool OutsideRange(double value, ValueRange range)
{
    return value < range.minimum || value > range.maximum;
}

} // namespace editing
