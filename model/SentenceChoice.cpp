// SPDX-License-Identifier: GPL-3.0-or-later
#include "model/SentenceChoice.h"

#include <utility>

#include "model/SentenceLetter.h"

namespace model {

SentencePair ContinueBoth(const SentenceBeginnings& beginnings, const std::string& fillIn)
{
    // Each beginning is a C string, and adding the std::string fill-in to it builds a new string
    // for each text.
    return {beginnings.rollover + fillIn, beginnings.apply + fillIn};
}

SentenceChoice ChooseSentence(std::string key, int letterCount, RandomSource& random)
{
    // An empty key means no sentence was stored yet. The drawn letter becomes the key that is
    // returned for storing.
    if (key.empty())
        key = DrawSentenceLetter(random, letterCount);
    SentenceChoice choice;
    // This test comes before the letters because "X" is 23 places after "A", so a pool of 24 or
    // more letters would otherwise read it as a letter.
    if (IsNoInformationKey(key)) {
        choice.finished = SentenceFromPool(key, NoInformationPair());
    } else if (const auto letter = SentenceLetterIndex(key, letterCount)) {
        choice.letter = *letter;
    } else {
        choice.finished = NoSentenceFound(key);
    }
    // The key is moved only here, after every branch has read it.
    choice.key = std::move(key);
    return choice;
}

} // namespace model
