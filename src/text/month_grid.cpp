/*
 * Turns the days of one month into the grid that the text calendars print. The span must hold the
 * whole month, as the loop asks for each day from 1 to the month's length. The pillars and today
 * stay unset here for the caller to fill.
 */
#include "text/month_grid.h"

#include <cstddef>

#include "calendar/gregorian.h"
#include "text/day_entry.h"

namespace moonleaf {

DayCell day_cell(const Day& day, bool ba_zi) {
    return {day_of(day.date()), one_mark_of(day.calendar, ba_zi), note_mark(day)};
}

TextMonth text_month_of(const DaySpan& month, bool ba_zi, WeekStart week_start, WeekNumbers week_numbers) {
    const Date& first = month.front().date();
    const MonthShape shape =
        month_shape(static_cast<std::int16_t>(year_of(first)), static_cast<std::int16_t>(month_of(first)), week_start);
    TextMonth text;
    // The days fill the cells row by row from the first day's column.
    DayCell* const cells = text.grid.front().data();
    const int first_column = shape.first_column();
    for (int day = 1; day <= shape.length; ++day)
        cells[first_column + day - 1] = day_cell(month.day(day), ba_zi);
    // Adding 6 rounds the division up: 31 days from column 6 give 43 / 7 = 6 rows, 28 days from
    // column 0 give 34 / 7 = 4.
    text.rows = (first_column + shape.length + 6) / 7;
    if (week_numbers == WeekNumbers::iso) {
        // Monday stands in column 1 when weeks start on Sunday, in column 0 when they start on
        // Monday.
        const int monday = column_of_weekday(week_start, 1);
        for (int row = 0; row < text.rows; ++row)
            text.weeks[static_cast<std::size_t>(row)] = iso_week_number(shape.date_in_cell(row, monday));
    }
    text.first_day = month.front().calendar;
    text.last_day = month.back().calendar;
    return text;
}

}  // namespace moonleaf
