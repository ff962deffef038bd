// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <optional>
#include <string>

#include "model/ComposedSentence.h"
#include "model/RandomSource.h"

namespace model {

// The start of every pool's pair of texts; the builder appends what the treasure holds.
struct SentenceBeginnings {
    const char* rollover;
    const char* apply;
};

// The same fill-in after both beginnings.
SentencePair ContinueBoth(const SentenceBeginnings& beginnings, const std::string& fillIn);

// Which sentence of a pool of `letterCount` a builder composes: the stored key, or a letter drawn
// when it is empty. `finished` already holds the result where the pool has nothing to compose:
// the no-information pair for "X", and no sentence for a key outside the pool.
struct SentenceChoice {
    std::string key;
    int letter = 0;
    std::optional<ComposedSentence> finished;
};

SentenceChoice ChooseSentence(std::string key, int letterCount, RandomSource& random);

} // namespace model
