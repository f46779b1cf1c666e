// The one lunar date of the program, and the day count that finds it: days
// since the first day of the lunar table, as a difference of sys_days.
#pragma once

#include <chrono>
#include <cstdint>

#include "base/date.h"
#include "calendar/lunar_year_record.h"

namespace moonleaf {

struct LunarDate {
    std::int16_t year = 0;   // numbered by the Gregorian year in which it begins
    std::int16_t month = 0;  // 1..12; a leap month carries the number it follows
    std::int16_t day = 0;    // 1..30; 0 for no date
    bool leap = false;       // the month is a leap month

    friend constexpr bool operator==(const LunarDate&, const LunarDate&) = default;
};

// Day 0 of the table's day count: 3 February 1840, the first day of its first year.
inline constexpr std::chrono::sys_days lunar_epoch{date_of(lunar_base_year, 2, 3)};

constexpr std::int32_t days_since_lunar_epoch(std::chrono::sys_days day) {
    return static_cast<std::int32_t>((day - lunar_epoch).count());
}

// The lunar date of a day; a day outside the table throws DateOutOfRange
// "Year out of range.".
LunarDate lunar_date_of(std::chrono::sys_days day);

}  // namespace moonleaf
