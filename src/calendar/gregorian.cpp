#include "calendar/gregorian.h"

#include "base/fatal_error.h"
#include "calendar/day_computation.h"
#include "calendar/day_info.h"

namespace moonleaf {

MonthContext month_context;

int weekday_of_new_year(std::int16_t year) {
    // Truncating divisions, as the weekday rule was built on them; widened so
    // that no year can overflow.
    const long y = year;
    long b = y + (y + 3) / 4 + 4;
    if (y > 1800) b = b - (y - 1701) / 100 + (y - 1601) / 400;
    if (y > 1752) b += 3;
    const long weekday = b % 7;
    return static_cast<int>(weekday < 0 ? weekday + 7 : weekday);
}

void set_month_context(std::int16_t year, std::int16_t month) {
    if (month < 1 || month > 12) {
        month_context.month_days = 0;
        return;
    }
    day_info.year = year;
    day_info.month = month;
    const int w = weekday_of_new_year(year);
    month_context.feb_days = 29;
    month_context.sep_days = 30;
    // The length of the year modulo 7 tells a common year (1), a leap year (2)
    // and 1752 (355 days), which lost eleven days of September.
    const int next = weekday_of_new_year(static_cast<std::int16_t>(year + 1));
    const int k = (next - w + 7) % 7;
    if (k == 1) {
        month_context.feb_days = 28;
    } else if (k != 2) {
        month_context.sep_days = 19;
    }
    auto length_of = [](int m) -> int {
        if (m == 2) return month_context.feb_days;
        if (m == 9) return month_context.sep_days;
        return month_lengths[static_cast<std::size_t>(m)];
    };
    month_context.month_days = static_cast<std::int16_t>(length_of(month));
    int weekday = w;
    for (int m = 1; m < month; ++m) weekday += length_of(m);
    month_context.first_weekday = static_cast<std::int16_t>(weekday % 7);
}

int cell_day(int row, int column, bool compute) {
    const int n = row * 7 + column - month_context.first_weekday + 1;
    if (n < 1 || n > month_context.month_days) {
        day_info.day = 0;
        day_info.lunar_day = 0;
        return 0;
    }
    // September 1752 went from the 2nd straight to the 14th.
    const bool september_1752 = month_context.sep_days == 19 && month_context.month_days == 19;
    day_info.day = static_cast<std::int16_t>(september_1752 && n >= 3 ? n + 11 : n);
    if (compute) fill_day_info();
    return day_info.day;
}

int note_slot(int month, int day) {
    if (month == 2 && day == 29) return 0;
    int slot = day;
    for (int m = 0; m < month && m < 13; ++m) slot += month_lengths[static_cast<std::size_t>(m)];
    return slot;
}

std::int32_t days_since_1201(int year, int month, int day) {
    const std::int32_t a = year - 1201;
    if (a < 0) fatal_error("I donnot know years before 1201");
    std::int32_t n = 365 * a + a / 4 - a / 100 + a / 400;
    for (int m = 1; m < month; ++m) n += month_lengths[static_cast<std::size_t>(m)];
    const bool leap = (year % 4 == 0 && year % 100 != 0) || year % 400 == 0;
    if (month > 2 && leap) n += 1;
    n += day - 1;
    const int limit = month == 2 && leap ? 29 : month_lengths[static_cast<std::size_t>(month)];
    if (day > limit) fatal_error("Day out of range.");
    return n;
}

std::int32_t days_since_lunar_epoch(int year, int month, int day) {
    return days_since_1201(year, month, day) - lunar_epoch_days_since_1201;
}

}  // namespace moonleaf
