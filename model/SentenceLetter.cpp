// SPDX-License-Identifier: GPL-3.0-or-later
#include "model/SentenceLetter.h"

#include "model/SentencePair.h"

namespace model {

std::string DrawSentenceLetter(RandomSource& random, int letterCount)
{
    int index = letterCount > 1 ? random.NextIndex(letterCount) : 0;
    // A source that strays out of range must not produce a key that has no sentence.
    if (index < 0 || index >= letterCount)
        index = 0;
    return std::string(1, static_cast<char>('A' + index));
}

std::optional<int> SentenceLetterIndex(std::string_view key, int letterCount)
{
    if (key.size() != 1)
        return std::nullopt;
    const int index = key[0] - 'A';
    if (index < 0 || index >= letterCount)
        return std::nullopt;
    return index;
}

bool IsNoInformationKey(std::string_view key)
{
    return key == kNoInformationKey;
}

} // namespace model
