// Everything the calendars show about one day: its Gregorian date, its lunar
// date, the stems and branches of its year, month and day, and whether a solar
// term falls on it. day_info_of (day_computation.h) gives it for a date.
#pragma once

#include <cstdint>

namespace moonleaf {

struct DayInfo {
    std::int16_t year = 0;
    std::int16_t month = 0;
    std::int16_t day = 0;
    std::int16_t lunar_year = 0;   // numbered by the Gregorian year in which it begins
    std::int16_t lunar_month = 0;  // 1..12; a leap month carries the number it follows
    std::int16_t lunar_day = 0;    // 1..30
    bool leap = false;             // the day lies in a leap month
    std::int16_t year_stem = 0;
    std::int16_t year_branch = 0;
    std::int16_t month_stem = 0;
    std::int16_t month_branch = 0;
    std::int16_t day_stem = 0;
    std::int16_t day_branch = 0;
    bool is_first_term = false;
    bool is_second_term = false;
};

}  // namespace moonleaf
