#pragma once

#include <optional>

#include "calendar/day_computation.h"
#include "calendar/day_info.h"
#include "calendar/gregorian.h"

namespace moonleaf {

// One cell of a month's six-week grid: the day it shows, none when it is empty.
struct MonthCell {
    int row = 0;
    int column = 0;
    std::optional<DayInfo> day;
};

// Walks the 42 cells of the month's grid, Sunday first and row by row, and
// hands each to visit with its day computed.
template <typename Visit>
void walk_month(const MonthShape& shape, Visit&& visit) {
    for (int row = 0; row < 6; ++row) {
        for (int column = 0; column < 7; ++column) {
            MonthCell cell{row, column, std::nullopt};
            if (const int day = shape.day_in_cell(row, column); day > 0)
                cell.day = day_info_of(date_of(shape.year, shape.month, day));
            visit(cell);
        }
    }
}

}  // namespace moonleaf
