#include "calendar/day_computation.h"

#include "calendar/lunar_date.h"
#include "calendar/solar_terms.h"

namespace moonleaf {

namespace {

// 3 February 1840, day 0 of the count, was a Ren-Chen day.
constexpr std::int32_t epoch_day_stem = 8;
constexpr std::int32_t epoch_day_branch = 4;

// The year pillar turns on the lunar new year and the month pillar follows
// the lunar month number (a leap month takes the pillar of the month it
// repeats); the day pillar runs through the sixty-day cycle regardless.
void set_pillars(std::int32_t n, DayInfo& info) {
    const int year = info.lunar.year;
    const int month = info.lunar.month;
    info.year_stem = static_cast<std::int16_t>((year + 6) % 10);
    info.year_branch = static_cast<std::int16_t>((year + 8) % 12);
    info.month_stem = static_cast<std::int16_t>((((year + 2) % 5) * 2 + month - 1) % 10);
    info.month_branch = static_cast<std::int16_t>((month + 1) % 12);
    info.day_stem = static_cast<std::int16_t>((n + epoch_day_stem) % 10);
    info.day_branch = static_cast<std::int16_t>((n + epoch_day_branch) % 12);
}

}  // namespace

DayInfo day_info_of(const Date& date) { return day_info_of(date, lunar_date_of(std::chrono::sys_days{date})); }

DayInfo day_info_of(const Date& date, const LunarDate& lunar) {
    DayInfo info;
    info.date = date;
    info.lunar = lunar;
    set_pillars(days_since_lunar_epoch(std::chrono::sys_days{date}), info);
    check_solar_term(info);
    return info;
}

}  // namespace moonleaf
