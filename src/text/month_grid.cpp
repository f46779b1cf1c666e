#include "text/month_grid.h"

#include "base/run_settings.h"
#include "calendar/day_info.h"
#include "calendar/solar_terms.h"
#include "calendar/month_walk.h"

namespace moonleaf {

MonthGrid month_grid;
int month_start_pending = 0;

void clear_grid() {
    // The Ba Zi marks stay: they are read only from cells with a day, and
    // mark_cell writes them afresh for each of those.
    for (auto& row : month_grid) {
        for (DayCell& cell : row) {
            cell.day = 0;
            cell.term = 0;
            cell.month_mark = 0;
            cell.lunar_day = 0;
        }
    }
}

void set_cell_day(int row, int column, int day) {
    month_grid[static_cast<std::size_t>(row)][static_cast<std::size_t>(column)].day = static_cast<std::int8_t>(day);
}

namespace {

std::int8_t month_mark_of_day() {
    return static_cast<std::int8_t>(day_info.lunar_month + (day_info.leap != 0 ? leap_month_mark : 0));
}

}  // namespace

void mark_cell(int row, int column) {
    DayCell& cell = month_grid[static_cast<std::size_t>(row)][static_cast<std::size_t>(column)];
    if (settings.bazi != 0 && day_info.lunar_day > 0) {
        cell.stem_mark = static_cast<std::int8_t>(day_info.day_stem + 1);
        cell.branch_mark = static_cast<std::int8_t>(day_info.day_branch + 1);
    } else if (day_info.is_first_term != 0 || day_info.is_second_term != 0) {
        // A term hides the lunar marks; a month beginning on it is shown on
        // its second day instead.
        cell.term = static_cast<std::int8_t>(term_of_day(day_info));
        if (day_info.lunar_day == 1) month_start_pending = 1;
    } else if (day_info.lunar_day == 1) {
        cell.month_mark = month_mark_of_day();
    } else if (month_start_pending != 0 && day_info.lunar_day == 2) {
        month_start_pending = 0;
        cell.month_mark = month_mark_of_day();
    } else if (day_info.lunar_day > 0) {
        cell.lunar_day = static_cast<std::int8_t>(day_info.lunar_day);
    }
}

CellMark cell_mark(const DayCell& cell) {
    if (settings.bazi != 0 && cell.day > 0) return CellMark::ba_zi;
    if (cell.term != 0) return CellMark::term;
    if (cell.month_mark > leap_month_mark) return CellMark::leap_month_start;
    if (cell.month_mark != 0) return CellMark::month_start;
    if (cell.lunar_day != 0) return CellMark::lunar_day;
    return CellMark::none;
}

void fill_month_grid(std::int16_t year, std::int16_t month) {
    walk_month(year, month, [](int row, int column) {
        if (day_info.day > 0) {
            set_cell_day(row, column, day_info.day);
            mark_cell(row, column);
        }
    });
}

}  // namespace moonleaf
