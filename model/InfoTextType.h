#pragma once

#include <optional>
#include <string_view>

namespace model {

// The six treasure types, each with a sentence pool of its own.
enum class InfoTextType { AdjustResource, AdjustHP, AdjustSpeed, SpawnUnit, ConvertUnit, GiveTech };

inline constexpr int kInfoTextTypeCount = 6;

// The type named by a grid's type text, compared without regard to ASCII case; nullopt for any
// other text.
std::optional<InfoTextType> InfoTextTypeFromName(std::string_view typeText);

// The type's name as the files write it ("AdjustResource", ...).
std::string_view InfoTextTypeName(InfoTextType type);

} // namespace model
