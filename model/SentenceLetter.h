// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "model/RandomSource.h"

namespace model {

// One of the first `letterCount` capital letters ("A" upwards), drawn uniformly.
std::string DrawSentenceLetter(RandomSource& random, int letterCount);

// The position of a one-letter key among the first `letterCount` letters ("A" is 0); nullopt
// for anything else, lower case and "X" included. Compared exactly, not case-blind: the program
// writes only capitals, so another spelling comes from a hand-edited list; taken like a letter
// outside the pool, it composes nothing and is written back as found, instead of being read as
// a sentence the treasure never had.
std::optional<int> SentenceLetterIndex(std::string_view key, int letterCount);

// True for the key of the no-information pair.
bool IsNoInformationKey(std::string_view key);

} // namespace model
