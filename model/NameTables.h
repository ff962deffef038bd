// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// The fixed tables between the game's identifiers and the German names that the editor shows:
// resources, maps, target groups (both directions) and treasure types (to the German category).
// Every operation returns the empty text for an input that its table does not hold.

#include "model/TreasureType.h"

#include <optional>
#include <string>

namespace model {

// Resource identifier, any letter case ("food", "Wood") -> German name ("Nahrungseinheiten").
std::string GermanResourceName(const std::string& identifier);

// German resource name, exact -> identifier as the game writes it ("Food", "XP", "Trade").
std::string ResourceIdentifier(const std::string& germanName);

// Map identifier, any letter case ("newEngland") -> German name ("Neu England").
std::string GermanMapName(const std::string& identifier);

// German map name, exact -> identifier in lower case ("newengland").
std::string MapIdentifier(const std::string& germanName);

// German target group, exact ("Kavallerie") -> abstract unit type ("AbstractCavalry").
std::string TargetAbstractType(const std::string& germanName);

// Abstract unit type, without regard to case -> German target group.
std::string GermanTargetGroup(const std::string& abstractType);

// Treasure type -> German category ("Ressourcenzugewinn"); empty for a type the program does not know.
std::string TypeCategory(std::optional<TreasureType> type);

} // namespace model
