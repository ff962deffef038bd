// SPDX-License-Identifier: GPL-3.0-or-later
#include "model/EntryIdSource.h"

#include <cstdio>
#include <ctime>

namespace model {

namespace {

using Milliseconds = std::chrono::milliseconds;

// Days from 1 January 1970 to the given civil date (proleptic Gregorian calendar).
long long daysFromCivil(long long year, unsigned month, unsigned day)
{
    const std::chrono::year_month_day date{std::chrono::year(static_cast<int>(year)),
                                           std::chrono::month(month), std::chrono::day(day)};
    return std::chrono::sys_days(date).time_since_epoch().count();
}

} // namespace

EntryIdSource::EntryIdSource(Clock clock) : clock_(std::move(clock))
{
    if (!clock_)
        clock_ = [] { return std::chrono::system_clock::now(); };
}

std::string EntryIdSource::NewEntryId(const std::set<std::string>& taken)
{
    std::chrono::system_clock::time_point moment = std::chrono::floor<Milliseconds>(clock_());
    if (any_ && moment <= last_)
        moment = last_ + Milliseconds(1);
    std::string id = format(moment);
    while (taken.count(id) != 0) {
        moment += Milliseconds(1);
        id = format(moment);
    }
    last_ = moment;
    any_ = true;
    return id;
}

std::string EntryIdSource::format(std::chrono::system_clock::time_point moment)
{
    const auto millisecondsSinceEpoch = std::chrono::floor<Milliseconds>(moment).time_since_epoch();
    const auto seconds = std::chrono::floor<std::chrono::seconds>(millisecondsSinceEpoch);
    const long long milliseconds = (millisecondsSinceEpoch - seconds).count();

    const std::time_t time = static_cast<std::time_t>(seconds.count());
    std::tm local{};
    localtime_r(&time, &local);

    const long long days = daysFromCivil(local.tm_year + 1900LL, static_cast<unsigned>(local.tm_mon + 1),
                                         static_cast<unsigned>(local.tm_mday)) -
                           daysFromCivil(1899, 12, 30);
    const double secondsOfDay =
        local.tm_hour * 3600.0 + local.tm_min * 60.0 + local.tm_sec + milliseconds / 1000.0;
    const double oleDate = static_cast<double>(days) + secondsOfDay / 86400.0;

    char text[64];
    std::snprintf(text, sizeof text, "%.15g", oleDate);
    // German notation writes a decimal comma, which the id drops.
    std::string id;
    for (const char* c = text; *c != '\0'; ++c) {
        if (*c != '.')
            id += *c;
    }
    return id;
}

} // namespace model
