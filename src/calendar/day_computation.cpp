#include "calendar/day_computation.h"

#include "calendar/day_info.h"
#include "calendar/gregorian.h"
#include "calendar/lunar_date.h"
#include "calendar/solar_terms.h"

namespace moonleaf {

namespace {

// 3 February 1840, day 0 of the count, was a Ren-Chen day.
constexpr std::int32_t epoch_day_stem = 8;
constexpr std::int32_t epoch_day_branch = 4;

}  // namespace

void fill_day_info() {
    const std::int32_t n = days_since_lunar_epoch(day_info.year, day_info.month, day_info.day);
    lunar_date_from_days(n, day_info);
    compute_pillars(n);
    check_solar_term(day_info);
}

void compute_pillars(std::int32_t n) {
    // The year pillar turns on the lunar new year and the month pillar follows
    // the lunar month number (a leap month takes the pillar of the month it
    // repeats); the day pillar runs through the sixty-day cycle regardless.
    const int year = day_info.lunar_year;
    const int month = day_info.lunar_month;
    day_info.year_stem = static_cast<std::int16_t>((year + 6) % 10);
    day_info.year_branch = static_cast<std::int16_t>((year + 8) % 12);
    day_info.month_stem = static_cast<std::int16_t>((((year + 2) % 5) * 2 + month - 1) % 10);
    day_info.month_branch = static_cast<std::int16_t>((month + 1) % 12);
    day_info.day_stem = static_cast<std::int16_t>((n + epoch_day_stem) % 10);
    day_info.day_branch = static_cast<std::int16_t>((n + epoch_day_branch) % 12);
}

}  // namespace moonleaf
