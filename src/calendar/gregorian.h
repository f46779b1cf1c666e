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

// The shape of one month of one year, as its calendar grid needs it.
struct MonthShape {
    std::int16_t year = 0;
    std::int16_t month = 0;
    int first_weekday = 0;  // of its first day, 0 = Sunday
    int length = 0;         // days it shows; 0 for a month outside 1..12

    // Day of the month shown in a cell of the six-week grid (Sunday first,
    // row by row), 0 for an empty cell.
    constexpr int day_in_cell(int row, int column) const {
        const int n = row * 7 + column - first_weekday + 1;
        return n < 1 || n > length ? 0 : n;
    }
};

constexpr MonthShape month_shape(std::int16_t year, std::int16_t month) {
    MonthShape shape;
    shape.year = year;
    shape.month = month;
    if (month < 1 || month > 12) return shape;
    const std::chrono::weekday first{std::chrono::sys_days{date_of(year, month, 1)}};
    shape.first_weekday = static_cast<int>(first.c_encoding());
    shape.length = month_length(year, month);
    return shape;
}

// Index of a date in the day notes: 1..365 through a common year, 0 for 29 February.
constexpr int note_slot(int month, int day) {
    if (month == 2 && day == 29) return 0;
    int slot = day;
    for (int m = 0; m < month && m < 13; ++m) slot += month_lengths[static_cast<std::size_t>(m)];
    return slot;
}

}  // namespace moonleaf
