#pragma once

#include <algorithm>
#include <cstdint>

// The rules a run applies to dates, in seconds since 1970 (UTC).
namespace synthese {

inline constexpr std::int64_t SecondsPerDay = 24 * 60 * 60;

// The moment that many whole days before now (now itself for a count below one day).
inline std::int64_t DaysBefore(std::int64_t now, int days)
{
    return now - std::max(days, 0) * SecondsPerDay;
}

// A file dated more than a day after the run (a clock set wrong, or a date set
// on purpose) would be up to date for ever and, once gone, never retired: the
// run's time stands for such a date.
inline bool InTheFuture(std::int64_t date, std::int64_t now)
{
    return date > now + SecondsPerDay;
}

inline std::int64_t AsTheRunDatesIt(std::int64_t date, std::int64_t now)
{
    return InTheFuture(date, now) ? now : date;
}

}  // namespace synthese
