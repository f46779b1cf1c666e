// The year and month pillars a month's heading shows: those of its first
// day, then each change within the month with the day it happens on. By the
// lunar calendar they change on the first day of a lunar month (a Gregorian
// month may hold two); in practice, on the day of the month's 节.
#pragma once

#include <cstdint>
#include <span>
#include <vector>

#include "model/day.h"
#include "pillars/practice_pillars.h"

namespace moonleaf {

struct PillarsFrom {
    std::int16_t day = 1;  // of the month
    YearMonthPillars pillars;
    bool leap = false;  // by the lunar calendar: the month pillar is that of a leap month
};

// The lunar calendar's year and month pillars of a day.
YearMonthPillars lunar_pillars(const DayInfo& info);

// For the days of one month, the first first.
std::vector<PillarsFrom> pillars_of_month(std::span<const Day> days, PillarRule rule);

}  // namespace moonleaf
