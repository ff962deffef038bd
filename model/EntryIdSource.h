// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <chrono>
#include <functional>
#include <set>
#include <string>

namespace model {

// Makes the entry ids of nuggets copied into a list: the local date and time as an OLE date (days
// since 30 December 1899, the time of day as the fraction), as a general decimal number of at most
// 15 significant digits in the German format with its decimal comma removed, so digits only:
// 17 May 2024, 12:34:56.789 gives "454295242683912". Ids of one source all differ: when the clock
// has not moved on (or an id is taken), the time is advanced by a millisecond until the id is new.
class EntryIdSource {
public:
    using Clock = std::function<std::chrono::system_clock::time_point()>;

    // The system clock unless a test gives another.
    explicit EntryIdSource(Clock clock = {});

    // A fresh id, distinct from every id this source made and from those in `taken`.
    std::string NewEntryId(const std::set<std::string>& taken = {});

    // The id of a moment, to the millisecond, in local time.
    static std::string format(std::chrono::system_clock::time_point moment);

private:
    Clock clock_;
    std::chrono::system_clock::time_point last_{};
    bool any_ = false;
};

} // namespace model
