// Gregorian side of the calendars: month shapes and note slots, on the dates
// of base/date.h. Every printed year lies inside the lunar table, so the
// proleptic Gregorian calendar of std::chrono is the whole story.
#pragma once

#include <array>
#include <chrono>
#include <cstddef>
#include <cstdint>

#include "base/date.h"

namespace moonleaf {

// The months of a common year; 29 February has a note slot of its own.
inline constexpr std::array<std::int16_t, 13> month_lengths = {0, 31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};

// Length of a month (1..12) of a year.
constexpr int month_length(int year, int month) {
    const std::chrono::year_month_day_last last{
        std::chrono::year{year}, std::chrono::month_day_last{std::chrono::month{static_cast<unsigned>(month)}}};
    return static_cast<int>(static_cast<unsigned>(last.day()));
}

// The day a week starts on, in every grid of a run: the leftmost column.
enum class WeekStart { sunday, monday };

// The weekday (0 = Sunday) of a grid column, and the column of a weekday.
constexpr int weekday_of_column(WeekStart start, int column) {
    return start == WeekStart::monday ? (column + 1) % 7 : column;
}
constexpr int column_of_weekday(WeekStart start, int weekday) {
    return start == WeekStart::monday ? (weekday + 6) % 7 : weekday;
}

// The shape of one month of one year, as its calendar grid needs it.
struct MonthShape {
    std::int16_t year = 0;
    std::int16_t month = 0;
    int first_weekday = 0;  // of its first day, 0 = Sunday
    int length = 0;         // days it shows; 0 for a month outside 1..12
    WeekStart week_start = WeekStart::sunday;  // the weekday of the grid's first column

    // The column of the first day. Six rows hold every month either way: a
    // 31-day month whose first day stands in the last column ends in the
    // sixth row's second cell.
    constexpr int first_column() const { return column_of_weekday(week_start, first_weekday); }

    // Day of the month shown in a cell of the six-week grid (row by row),
    // 0 for an empty cell.
    constexpr int day_in_cell(int row, int column) const {
        const int n = row * 7 + column - first_column() + 1;
        return n < 1 || n > length ? 0 : n;
    }

    // The date a cell stands for, inside the month or before or after it.
    constexpr Date date_in_cell(int row, int column) const {
        return Date{std::chrono::sys_days{date_of(year, month, 1)} +
                    std::chrono::days{row * 7 + column - first_column()}};
    }
};

constexpr MonthShape month_shape(std::int16_t year, std::int16_t month, WeekStart week_start = WeekStart::sunday) {
    MonthShape shape;
    shape.year = year;
    shape.month = month;
    shape.week_start = week_start;
    if (month < 1 || month > 12) return shape;
    const std::chrono::weekday first{std::chrono::sys_days{date_of(year, month, 1)}};
    shape.first_weekday = static_cast<int>(first.c_encoding());
    shape.length = month_length(year, month);
    return shape;
}

// The ISO 8601 week of a date: weeks run Monday to Sunday, and week 1 of a
// year is the week holding its first Thursday, so the days around New Year
// may belong to the week of the other year (31 December 2026 and 1 January
// 2027 are both in week 53 of 2026).
constexpr int iso_week_number(Date date) {
    const std::chrono::sys_days day{date};
    const int weekday = static_cast<int>(std::chrono::weekday{day}.iso_encoding());  // 1 = Monday
    const std::chrono::sys_days thursday = day + std::chrono::days{4 - weekday};
    const std::chrono::year_month_day thursday_date{thursday};
    const std::chrono::sys_days new_year{thursday_date.year() / std::chrono::January / 1};
    return static_cast<int>((thursday - new_year).count() / 7 + 1);
}

// The slots of a common year before each month: slots_before_month[m] for
// month m (1..12), the whole year's 365 at 13.
inline constexpr std::array<std::int16_t, 14> slots_before_month = [] {
    std::array<std::int16_t, 14> before{};
    for (std::size_t m = 1; m < before.size(); ++m)
        before[m] = static_cast<std::int16_t>(before[m - 1] + month_lengths[m - 1]);
    return before;
}();

// Index of a date in the day notes: 1..365 through a common year, 0 for 29 February.
constexpr int note_slot(int month, int day) {
    if (month == 2 && day == 29) return 0;
    const int m = month < 0 ? 0 : month > 13 ? 13 : month;
    return day + slots_before_month[static_cast<std::size_t>(m)];
}

}  // namespace moonleaf
