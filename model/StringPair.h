// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

namespace model {

// The two strings of a treasure: its rollover text and, one id further, its apply text.
struct StringPair {
    long long rolloverId = 0;
    long long applyId = 0;

    bool operator==(const StringPair&) const = default;
};

} // namespace model
