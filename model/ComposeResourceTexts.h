// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <string>

#include "model/ComposedSentence.h"
#include "model/InfoTextInputs.h"
#include "model/RandomSource.h"

namespace model {

// The texts of a AdjustResource treasure: a resource amount and its resource (ResourceAmount, first entry of
// ResourceList). An empty key is first replaced by a letter drawn from the pool; "X" gives the no-information
// pair.
ComposedSentence ComposeResourceTexts(std::string key, const InfoTextInputs& inputs, RandomSource& random);

} // namespace model
