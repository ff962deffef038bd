// SPDX-License-Identifier: GPL-3.0-or-later
#include "model/TreasureType.h"

#include "platform/AsciiCase.h"

#include <array>

namespace model {
namespace {

// ParseTreasureType tries the types in this order; the names are distinct, so the order does not
// change which type a text names.
constexpr std::array<TreasureType, kTreasureTypeCount> kAllTypes = {
    TreasureType::AdjustResource, TreasureType::AdjustHP,    TreasureType::AdjustSpeed,
    TreasureType::ConvertUnit,    TreasureType::SpawnUnit,   TreasureType::GiveTech,
};

} // namespace

std::optional<TreasureType> ParseTreasureType(std::string_view typeText)
{
    for (const TreasureType type : kAllTypes) {
        // Only ASCII letters are folded: "adjustresource" and "ADJUSTHP" match, while other bytes
        // must be equal.
        if (platform::equalsIgnoringAsciiCase(typeText, TreasureTypeName(type)))
            return type;
    }
    return std::nullopt;
}

std::string_view TreasureTypeName(TreasureType type)
{
    switch (type) {
    case TreasureType::AdjustResource:
        return "AdjustResource";
    case TreasureType::AdjustHP:
        return "AdjustHP";
    case TreasureType::AdjustSpeed:
        return "AdjustSpeed";
    case TreasureType::SpawnUnit:
        return "SpawnUnit";
    case TreasureType::ConvertUnit:
        return "ConvertUnit";
    case TreasureType::GiveTech:
        return "GiveTech";
    }
    // Reached only for a value outside the enumerators; the empty name matches no type text except
    // an empty one.
    return {};
}

} // namespace model
