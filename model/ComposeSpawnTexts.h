// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <string>

#include "model/ComposedSentence.h"
#include "model/InfoTextInputs.h"
#include "model/RandomSource.h"

namespace model {

// The texts of a SpawnUnit treasure: the spawned amount and units (SpawnAmount, SpawnUnitList).
// An empty key is first replaced by a letter drawn from the pool; "X" gives the
// no-information pair.
ComposedSentence ComposeSpawnTexts(std::string key, const InfoTextInputs& inputs, RandomSource& random);

} // namespace model
