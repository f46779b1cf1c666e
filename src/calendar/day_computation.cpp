#include "calendar/day_computation.h"

#include "calendar/day_pillar.h"
#include "calendar/lunar_date.h"
#include "calendar/solar_terms.h"

namespace moonleaf {

// The year pillar turns on the lunar new year and the month pillar follows
// the lunar month number (a leap month takes the pillar of the month it
// repeats).
void set_year_and_month_pillars(DayInfo& info) {
    const int year = info.lunar.year;
    const int month = info.lunar.month;
    info.year_stem = static_cast<std::int16_t>((year + 6) % 10);
    info.year_branch = static_cast<std::int16_t>((year + 8) % 12);
    info.month_stem = static_cast<std::int16_t>((((year + 2) % 5) * 2 + month - 1) % 10);
    info.month_branch = static_cast<std::int16_t>((month + 1) % 12);
}

DayInfo day_info_of(const Date& date) { return day_info_of(date, lunar_date_of(std::chrono::sys_days{date})); }

DayInfo day_info_of(const Date& date, const LunarDate& lunar) {
    DayInfo info;
    info.date = date;
    info.lunar = lunar;
    set_year_and_month_pillars(info);
    // The day pillar runs through the sixty-day cycle regardless.
    const std::chrono::sys_days day{date};
    info.day_stem = static_cast<std::int16_t>(day_stem_of(day));
    info.day_branch = static_cast<std::int16_t>(day_branch_of(day));
    check_solar_term(info);
    return info;
}

}  // namespace moonleaf
