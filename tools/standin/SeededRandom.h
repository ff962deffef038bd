// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <cstddef>
#include <cstdint>
#include <random>
#include <vector>

namespace standin {

// The one source of chance for the generator. The engine's sequence is fixed by the C++ standard
// and the mapping to a range is our own, so the same seed writes the same bytes on every system.
class SeededRandom {
public:
    explicit SeededRandom(std::uint64_t seed);

    // A number from 0 to bound - 1; bound must be above 0.
    std::size_t below(std::size_t bound);
    // A number from low to high, both included.
    long between(long low, long high);
    // True in about percent out of 100 calls.
    bool chance(unsigned percent);

    template <typename T>
    const T& pick(const std::vector<T>& items)
    {
        return items[below(items.size())];
    }

private:
    std::mt19937_64 engine_;
};

} // namespace standin
