// SPDX-License-Identifier: GPL-3.0-or-later
#include "tools/standin/SeededRandom.h"

namespace standin {

SeededRandom::SeededRandom(std::uint64_t seed) : engine_(seed) {}

std::size_t SeededRandom::below(std::size_t bound)
{
    // The remainder of the 64-bit output; bound 0 would divide by zero.
    return static_cast<std::size_t>(engine_() % bound);
}

long SeededRandom::between(long low, long high)
{
    // between(50, 900) draws below(851) and adds 50.
    return low + static_cast<long>(below(static_cast<std::size_t>(high - low + 1)));
}

bool SeededRandom::chance(unsigned percent)
{
    // Percent 0 never holds, 100 or more always does.
    return below(100) < percent;
}

} // namespace standin
