// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

namespace model {

// Where random choices come from, so that tests can script them.
class RandomSource {
public:
    virtual ~RandomSource() = default;

    // A whole number drawn uniformly from 0 to count - 1; count is at least 1.
    virtual int NextIndex(int count) = 0;
};

} // namespace model
