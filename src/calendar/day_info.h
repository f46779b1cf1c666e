// Everything the calendars show about one day: its Gregorian date, its lunar
// date, the stems and branches of its year, month and day, and whether a solar
// term falls on it. day_info_of (day_computation.h) gives it for a date.
#pragma once

#include <cstdint>

#include "base/date.h"
#include "calendar/lunar_date.h"

namespace moonleaf {

struct DayInfo {
    Date date{};
    LunarDate lunar;  // day 0 when none was computed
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
