/*
 * Works out weekdays, month shapes, neighbouring days and day counts by integer arithmetic.
 * Comparing the weekdays of two successive New Years gives month_shape the kind of year, and
 * day_before and day_after step by that shape. The day counts stand apart: their year term follows
 * the Gregorian leap rule back to 1201 and leaves out the days dropped in 1752.
 */
#include "calendar/gregorian.h"

#include "base/fatal_error.h"

namespace moonleaf {

int weekday_of_new_year(std::int16_t year) {
    // Truncating divisions, as the weekday rule was built on them; widened so
    // that no year can overflow.
    const long y = year;
    long b = y + (y + 3) / 4 + 4;
    // Century years lose their leap day except every fourth: 2001 subtracts 3 for 1800, 1900 and
    // 2000, then adds 1 back for 2000.
    if (y > 1800) b = b - (y - 1701) / 100 + (y - 1601) / 400;
    // New Year comes eleven days sooner after the change, and 11 back equals 3 forward modulo 7.
    if (y > 1752) b += 3;
    const long weekday = b % 7;
    return static_cast<int>(weekday < 0 ? weekday + 7 : weekday);
}

MonthShape month_shape(std::int16_t year, std::int16_t month) {
    MonthShape shape;
    shape.year = year;
    shape.month = month;
    const int w = weekday_of_new_year(year);
    // The length of the year modulo 7 tells a common year (1), a leap year (2)
    // and 1752 (355 days), which lost eleven days of September.
    const int next = weekday_of_new_year(static_cast<std::int16_t>(year + 1));
    // 1752 begins on weekday 3 and 1753 on weekday 1, so k is 5, the remainder of 355.
    const int k = (next - w + 7) % 7;
    shape.february_days = k == 1 ? 28 : 29;
    const bool year_of_the_change = k != 1 && k != 2;
    if (month < 1 || month > 12) return shape;
    auto length_of = [&](int m) { return year_of_the_change && m == 9 ? 19 : month_length(m, shape.february_days); };
    shape.length = length_of(month);
    shape.september_gap = year_of_the_change && month == 9;
    int weekday = w;
    for (int m = 1; m < month; ++m) weekday += length_of(m);
    shape.first_weekday = weekday % 7;
    return shape;
}

Date day_before(int year, int month, int day) {
    if (day > 1) {
        const bool after_the_gap = month_shape(static_cast<std::int16_t>(year), static_cast<std::int16_t>(month)).september_gap && day == 14;
        return {year, month, after_the_gap ? 2 : day - 1};
    }
    if (month == 1) return {year - 1, 12, 31};
    const MonthShape previous = month_shape(static_cast<std::int16_t>(year), static_cast<std::int16_t>(month - 1));
    return {year, month - 1, previous.last_day()};
}

Date day_after(int year, int month, int day) {
    const MonthShape shape = month_shape(static_cast<std::int16_t>(year), static_cast<std::int16_t>(month));
    if (shape.september_gap && day == 2) return {year, month, 14};
    if (day < shape.last_day()) return {year, month, day + 1};
    if (month == 12) return {year + 1, 1, 1};
    return {year, month + 1, 1};
}

int note_slot(int month, int day) {
    if (month == 2 && day == 29) return 0;
    int slot = day;
    // 1 March gives 1 + 31 + 28 = 60 in leap years too; the bound of 13 stops a larger month
    // reading past the table.
    for (int m = 0; m < month && m < 13; ++m) slot += month_lengths[static_cast<std::size_t>(m)];
    return slot;
}

std::int32_t days_since_1201(int year, int month, int day) {
    const std::int32_t a = year - 1201;
    if (a < 0) fatal_error("I donnot know years before 1201");
    // 1201 follows a multiple of 400, so plain divisions count the leap days: 1 January 1205 has a
    // = 4 and gives 1460 + 1.
    std::int32_t n = 365 * a + a / 4 - a / 100 + a / 400;
    const int february_days = gregorian_february_days(year);
    for (int m = 1; m < month; ++m) n += month_length(m, february_days);
    n += day - 1;
    if (day > month_length(month, february_days)) fatal_error("Day out of range.");
    return n;
}

std::int32_t days_since_lunar_epoch(int year, int month, int day) {
    return days_since_1201(year, month, day) - lunar_epoch_days_since_1201;
}

}  // namespace moonleaf
