// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <string>

namespace model {

// A treasure's two texts: the rollover text for the player who points at it and the apply text
// for all players when somebody takes it ("[Spieler]" stands for that player's name).
struct SentencePair {
    std::string rollover;
    std::string apply;

    bool operator==(const SentencePair&) const = default;
};

// The key of the pair that tells nothing about the treasure.
inline constexpr const char* kNoInformationKey = "X";

// "Nobody knows what this treasure holds", the same for every type.
SentencePair NoInformationPair();

} // namespace model
