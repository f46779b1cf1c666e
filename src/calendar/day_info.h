// Everything known about the day most recently filled. The calendars set its
// Gregorian date, have fill_day_info complete it and then read what they show.
#pragma once

#include <cstdint>

namespace moonleaf {

struct DayInfo {
    std::int16_t year = 0;
    std::int16_t month = 0;
    std::int16_t day = 0;
    std::int16_t lunar_year = 0;   // numbered by the Gregorian year in which it begins
    std::int16_t lunar_month = 0;  // 1..12; a leap month carries the number it follows
    std::int16_t lunar_day = 0;    // 1..30; 0 for an empty grid cell
    std::int16_t leap = 0;
    std::int16_t year_stem = 0;
    std::int16_t year_branch = 0;
    std::int16_t month_stem = 0;
    std::int16_t month_branch = 0;
    std::int16_t day_stem = 0;
    std::int16_t day_branch = 0;
    std::int16_t is_first_term = 0;
    std::int16_t is_second_term = 0;
};

extern DayInfo day_info;

}  // namespace moonleaf
