// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <optional>
#include <string_view>

namespace model {

// The six treasure types. Each has its controls on the editor's type panel, its own values in the
// list file and a sentence pool of its own. Code that treats the types differently switches over
// this enum, so that the compiler names every place a new type has to be handled.
enum class TreasureType { AdjustResource, AdjustHP, AdjustSpeed, SpawnUnit, ConvertUnit, GiveTech };

inline constexpr int kTreasureTypeCount = 6;

// The type named by a type text (a list's type element, a grid's type column), compared without
// regard to ASCII case: real lists write "adjustResource" as well. Nothing for any other text.
std::optional<TreasureType> ParseTreasureType(std::string_view typeText);

// The type's name as the program's catalogues write it ("AdjustResource", ...).
std::string_view TreasureTypeName(TreasureType type);

} // namespace model
