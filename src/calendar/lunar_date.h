#pragma once

#include <cstdint>

namespace moonleaf {

struct LunarDate {
    int year = 0;   // numbered by the Gregorian year in which it begins
    int month = 0;  // 1..12; a leap month carries the number it follows
    int day = 0;    // 1..30
    bool leap = false;
};

// The lunar date of the day count since 3 February 1840; a day outside the
// table ends the run with "Year out of range.".
LunarDate lunar_date_of_day_count(std::int32_t n);

}  // namespace moonleaf
