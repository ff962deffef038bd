#pragma once

#include <optional>
#include <string_view>

namespace model {

// The three supported editions of the game; the codes name their folders and files.
enum class Edition { CL, WC, AD };

// "CL", "WC" or "AD".
std::string_view EditionCode(Edition edition);
// The edition of a code; nothing for any other text (case matters, as in the folder names).
std::optional<Edition> EditionFromCode(std::string_view code);

// String ids above this number belong to the program; at or below it they are the game's own.
long long OwnStringThreshold(Edition edition);

} // namespace model
