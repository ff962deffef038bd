// SPDX-License-Identifier: GPL-3.0-or-later
#include "model/ComposedSentence.h"

#include <utility>

namespace model {

ComposedSentence SentenceFromPool(std::string key, SentencePair texts)
{
    return {std::move(key), std::move(texts), true};
}

ComposedSentence NoSentenceFound(std::string key)
{
    return {std::move(key), NoInformationPair(), false};
}

} // namespace model
