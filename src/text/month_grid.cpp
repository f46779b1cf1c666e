#include "text/month_grid.h"

#include <cstddef>

#include "calendar/gregorian.h"
#include "text/day_entry.h"

namespace moonleaf {

DayCell day_cell(const Day& day, bool ba_zi) {
    return {day_of(day.date()), lunar_marks_of(day.calendar, MarkStyle::one_mark, ba_zi).first(), note_mark(day)};
}

TextMonth text_month_of(const DaySpan& month, bool ba_zi, WeekStart week_start) {
    const Date& first = month.front().date();
    const MonthShape shape =
        month_shape(static_cast<std::int16_t>(year_of(first)), static_cast<std::int16_t>(month_of(first)), week_start);
    TextMonth text;
    for (int row = 0; row < 6; ++row) {
        for (int column = 0; column < 7; ++column) {
            if (const int day = shape.day_in_cell(row, column); day > 0)
                text.grid[static_cast<std::size_t>(row)][static_cast<std::size_t>(column)] =
                    day_cell(month.day(day), ba_zi);
        }
    }
    const int monday = column_of_weekday(week_start, 1);
    for (int row = 0; row < 6; ++row) {
        if (shape.day_in_cell(row, 0) == 0 && shape.day_in_cell(row, 6) == 0) continue;
        text.weeks[static_cast<std::size_t>(row)] = iso_week_number(shape.date_in_cell(row, monday));
        text.rows = row + 1;
    }
    text.first_day = month.front().calendar;
    text.last_day = month.back().calendar;
    return text;
}

}  // namespace moonleaf
