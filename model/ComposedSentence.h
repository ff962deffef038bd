// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <string>

#include "model/SentencePair.h"

namespace model {

// What a sentence builder made: the key it used (a drawn letter where the key was empty), the
// two texts, and whether they come from the type's pool. When no sentence fits (an unknown key,
// an empty list, a technology without sentences, no convert unit) the texts are the
// no-information pair and `sentenceFound` is false.
struct ComposedSentence {
    std::string key;
    SentencePair texts;
    bool sentenceFound = true;
};

// A pair taken from the pool (the no-information pair counts as one for the key "X").
ComposedSentence SentenceFromPool(std::string key, SentencePair texts);

// No sentence fits: the no-information pair stands in, so that no text of another treasure
// is shown or saved.
ComposedSentence NoSentenceFound(std::string key);

} // namespace model
