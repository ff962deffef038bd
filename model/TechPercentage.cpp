// SPDX-License-Identifier: GPL-3.0-or-later
#include "model/TechPercentage.h"

namespace model {

// "erhöhen" is searched first, so a name holding both words raises; the search is a plain byte
// search that regards case.
std::optional<TechPercentage> TechPercentage::of(std::string_view germanName)
{
    if (germanName.find("erhöhen") != std::string_view::npos)
        return TechPercentage(Direction::Raising);
    if (germanName.find("senken") != std::string_view::npos)
        return TechPercentage(Direction::Lowering);
    return std::nullopt;
}

double TechPercentage::factor(double percent) const
{
    switch (direction_) {
    case Direction::Raising:
        // A raise of 20 percent gives 1.2; a lowering of 20 percent gives 0.8.
        return (100 + percent) / 100;
    case Direction::Lowering:
        return (100 - percent) / 100;
    }
    // Reached only for a value outside the two enumerators; 1 leaves the value unchanged.
    return 1;
}

double TechPercentage::percent(double factor) const
{
    switch (direction_) {
    case Direction::Raising:
        // The inverse of factor(): 1.2 raising gives 20.
        return factor * 100 - 100;
    case Direction::Lowering:
        return 100 - factor * 100;
    }
    return 0;
}

} // namespace model
