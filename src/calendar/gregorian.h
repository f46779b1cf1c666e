// Gregorian side of the calendars: weekdays, month shapes, note slots and day
// counts. Weekdays and month shapes follow the Julian calendar up to 1752 and
// the Gregorian one from 1753, with the change of September 1752.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>

namespace moonleaf {

inline constexpr std::array<std::int16_t, 13> month_lengths = {0, 31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};

// Length of a month (1..12) of a year whose February has february_days days.
constexpr int month_length(int month, int february_days) {
    return month == 2 ? february_days : month_lengths[static_cast<std::size_t>(month)];
}

// The Gregorian leap year: every fourth year, but of the century years only
// every fourth; the days since 1201 and the lunar notes count by it.
// (month_shape's February also keeps the Julian calendar up to 1752.)
constexpr bool is_gregorian_leap_year(int year) { return (year % 4 == 0 && year % 100 != 0) || year % 400 == 0; }
constexpr int gregorian_february_days(int year) { return is_gregorian_leap_year(year) ? 29 : 28; }

// Weekday (0 = Sunday) of 1 January of the year.
int weekday_of_new_year(std::int16_t year);

// The shape of one month of one year, as its calendar grid needs it.
struct MonthShape {
    std::int16_t year = 0;
    std::int16_t month = 0;
    int first_weekday = 0;   // of its first day, 0 = Sunday
    int length = 0;          // days it shows; 0 for a month outside 1..12
    int february_days = 28;  // of its year
    bool september_gap = false;  // September 1752 went from the 2nd straight to the 14th

    // Day of the month shown in a cell of the six-week grid (Sunday first,
    // row by row), 0 for an empty cell.
    constexpr int day_in_cell(int row, int column) const {
        const int n = row * 7 + column - first_weekday + 1;
        if (n < 1 || n > length) return 0;
        return september_gap && n >= 3 ? n + 11 : n;
    }
    // Its last day: the 30th of September 1752 although that month had 19 days.
    constexpr int last_day() const { return september_gap ? 30 : length; }
};

MonthShape month_shape(std::int16_t year, std::int16_t month);

struct Date {
    int year;
    int month;
    int day;
};

// The day before a date, across the gap of September 1752.
Date day_before(int year, int month, int day);
// And the day after one.
Date day_after(int year, int month, int day);

// Index of a date in the day notes: 1..365 through a common year, 0 for 29 February.
int note_slot(int month, int day);

std::int32_t days_since_1201(int year, int month, int day);
inline constexpr std::int32_t lunar_epoch_days_since_1201 = 233422;  // 3 February 1840
std::int32_t days_since_lunar_epoch(int year, int month, int day);

}  // namespace moonleaf
