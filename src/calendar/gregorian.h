// Gregorian side of the calendars: weekdays, month shapes, grid cells, note
// slots and day counts. Weekdays and month shapes follow the Julian calendar up
// to 1752 and the Gregorian one from 1753, with the change of September 1752.
#pragma once

#include <array>
#include <cstdint>

namespace moonleaf {

inline constexpr std::array<std::int16_t, 13> month_lengths = {0, 31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};

// The month being laid out. Its year and month are day_info.year and day_info.month.
struct MonthContext {
    std::int16_t feb_days = 28;
    std::int16_t sep_days = 30;
    std::int16_t month_days = 0;
    std::int16_t first_weekday = 0;
};

extern MonthContext month_context;

// Length of a month in the year of month_context, February from the context.
// September keeps 30 days even in 1752: weekday rules of day notes and the
// desk pages count whole months.
inline int month_length_in_year(int month) {
    return month == 2 ? month_context.feb_days : month_lengths[static_cast<std::size_t>(month)];
}

// Weekday (0 = Sunday) of 1 January of the year.
int weekday_of_new_year(std::int16_t year);

void set_month_context(std::int16_t year, std::int16_t month);

// Sets day_info.day to the day shown in the cell of the month grid (0 when the
// cell is empty, which also clears day_info.lunar_day); with compute set,
// fill_day_info completes the day. Returns day_info.day.
int cell_day(int row, int column, bool compute);

// Index of a date in the day notes: 1..365 through a common year, 0 for 29 February.
int note_slot(int month, int day);

std::int32_t days_since_1201(int year, int month, int day);

inline constexpr std::int32_t lunar_epoch_days_since_1201 = 233422;  // 3 February 1840

std::int32_t days_since_lunar_epoch(int year, int month, int day);

}  // namespace moonleaf
