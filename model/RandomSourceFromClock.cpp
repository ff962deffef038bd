// SPDX-License-Identifier: GPL-3.0-or-later
#include "model/RandomSourceFromClock.h"

#include <chrono>

namespace model {

// The clock's tick count, converted to the engine's seed type, seeds it once, so two sources made
// in the same tick draw the same sequence.
RandomSourceFromClock::RandomSourceFromClock()
    : engine_(
          static_cast<std::mt19937::result_type>(std::chrono::system_clock::now().time_since_epoch().count()))
{
}

int RandomSourceFromClock::NextIndex(int count)
{
    // Counts of 0 or 1 give 0 without drawing, so no distribution with an empty range is built.
    if (count <= 1)
        return 0;
    std::uniform_int_distribution<int> distribution(0, count - 1);
    return distribution(engine_);
}

} // namespace model
