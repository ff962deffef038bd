// SPDX-License-Identifier: GPL-3.0-or-later
#include "model/EntryIdSource.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <ctime>
#include <set>

namespace {

using Clock = std::chrono::system_clock;

// A moment given in local time, as the ids are made from local time.
Clock::time_point localMoment(int year, int month, int day, int hour, int minute, int second, int millisecond)
{
    // Years count from 1900 and months from 0, and tm_isdst of -1 lets mktime decide whether
    // daylight saving time applies.
    std::tm local{};
    local.tm_year = year - 1900;
    local.tm_mon = month - 1;
    local.tm_mday = day;
    local.tm_hour = hour;
    local.tm_min = minute;
    local.tm_sec = second;
    local.tm_isdst = -1;
    // mktime has only whole seconds, so the milliseconds are added afterwards.
    return Clock::from_time_t(std::mktime(&local)) + std::chrono::milliseconds(millisecond);
}

bool digitsOnly(const std::string& id)
{
    // An empty id fails; each char is passed to isdigit as unsigned char.
    return !id.empty() && std::all_of(id.begin(), id.end(), [](unsigned char c) { return std::isdigit(c); });
}

TEST(EntryIdSource, WritesTheOleDateWithoutItsDecimalSeparator)
{
    // 1899-12-31 at 06:00 gives 1.25, so day zero is 1899-12-30 and each hour is 1/24 of a day;
    // the id is the decimal number with its point dropped and no trailing zeros.
    const struct {
        Clock::time_point moment;
        const char* id;
    } cases[] = {
        {localMoment(2024, 5, 17, 12, 34, 56, 789), "454295242683912"}, // 45429.5242683912
        {localMoment(2024, 5, 17, 12, 0, 0, 0), "454295"},              // 45429.5: no trailing zeros
        {localMoment(2024, 5, 17, 0, 0, 0, 0), "45429"},                // midnight: no fraction at all
        {localMoment(1899, 12, 31, 6, 0, 0, 0), "125"},                 // 1.25
    };
    for (const auto& expected : cases) {
        SCOPED_TRACE(expected.id);
        EXPECT_EQ(model::EntryIdSource::format(expected.moment), expected.id);
    }
}

TEST(EntryIdSource, IdsOfOneRunDifferEvenWhenTheClockStandsStill)
{
    const Clock::time_point frozen = localMoment(2024, 5, 17, 12, 34, 56, 789);
    // The clock always returns the same moment, and taken holds the id of a moment 3 ms later.
    model::EntryIdSource source([&] { return frozen; });
    // An id already in the list is not handed out again either.
    const std::set<std::string> taken = {model::EntryIdSource::format(frozen + std::chrono::milliseconds(3))};

    std::set<std::string> made;
    for (int i = 0; i < 40; ++i) {
        const std::string id = source.NewEntryId(taken);
        EXPECT_TRUE(digitsOnly(id)) << id;
        EXPECT_EQ(taken.count(id), 0u) << id;
        EXPECT_TRUE(made.insert(id).second) << "repeated " << id;
    }
    // The smallest of the 40 ids, in string order, is the frozen moment's own id.
    EXPECT_EQ(*made.begin(), "454295242683912");
}

TEST(EntryIdSource, FollowsTheClockWhenItMovesOn)
{
    Clock::time_point now = localMoment(2024, 5, 17, 12, 34, 56, 789);
    model::EntryIdSource source([&] { return now; });
    EXPECT_EQ(source.NewEntryId(), "454295242683912");
    now += std::chrono::hours(12);
    // Twelve hours is half a day: 45429.5242683912 becomes 45430.0242683912, and the zero after
    // the point stays a digit of the id.
    EXPECT_EQ(source.NewEntryId(), "454300242683912");
}

TEST(EntryIdSource, TheSystemClockGivesDigitsOnly)
{
    // Without a clock argument the system clock is used, and two ids asked for in quick succession
    // must still differ.
    model::EntryIdSource source;
    const std::string first = source.NewEntryId();
    const std::string second = source.NewEntryId();
    EXPECT_TRUE(digitsOnly(first)) << first;
    EXPECT_TRUE(digitsOnly(second)) << second;
    EXPECT_NE(first, second);
}

} // namespace
