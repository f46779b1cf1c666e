#include "text/month_grid.h"

#include <cstddef>

#include "calendar/day_computation.h"
#include "calendar/gregorian.h"
#include "calendar/month_walk.h"

namespace moonleaf {

DayCell day_cell(const DayInfo& day, bool ba_zi) {
    return {day_of(day.date), lunar_marks_of(day, MarkStyle::one_mark, ba_zi).first()};
}

TextMonth text_month_of(std::int16_t year, std::int16_t month, bool ba_zi, WeekStart week_start) {
    const MonthShape shape = month_shape(year, month, week_start);
    TextMonth text;
    walk_month(shape, [&](const MonthCell& cell) {
        if (cell.day) {
            text.grid[static_cast<std::size_t>(cell.row)][static_cast<std::size_t>(cell.column)] =
                day_cell(*cell.day, ba_zi);
        }
    });
    const int monday = column_of_weekday(week_start, 1);
    for (int row = 0; row < 6; ++row) {
        if (shape.day_in_cell(row, 0) == 0 && shape.day_in_cell(row, 6) == 0) continue;
        text.weeks[static_cast<std::size_t>(row)] = iso_week_number(shape.date_in_cell(row, monday));
        text.rows = row + 1;
    }
    if (shape.length > 0) text.last_day = day_info_of(date_of(year, month, shape.length));
    return text;
}

}  // namespace moonleaf
