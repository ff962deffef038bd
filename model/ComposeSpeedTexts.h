// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <string>

#include "model/ComposedSentence.h"
#include "model/InfoTextInputs.h"
#include "model/RandomSource.h"

namespace model {

// The texts of a AdjustSpeed treasure: the explorer's extra speed in percent (TargetTypeAmount); the target
// list is not read. An empty key is first replaced by a letter drawn from the pool; "X" gives the
// no-information pair.
ComposedSentence ComposeSpeedTexts(std::string key, const InfoTextInputs& inputs, RandomSource& random);

} // namespace model
