// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <random>

#include "model/RandomSource.h"

namespace model {

// The program's random source: seeded once from the clock when it is created.
class RandomSourceFromClock : public RandomSource {
public:
    RandomSourceFromClock();

    int NextIndex(int count) override;

private:
    std::mt19937 engine_;
};

} // namespace model
