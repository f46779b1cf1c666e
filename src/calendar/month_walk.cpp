/*
 * Runs a plain callback over a month's 42 grid cells, row by row, calling cell_day before each
 * visit.
 */
#include "calendar/month_walk.h"

#include "calendar/gregorian.h"

namespace moonleaf {

void walk_month(std::int16_t year, std::int16_t month, void (*visit)(int row, int column)) {
    set_month_context(year, month);
    for (int row = 0; row < 6; ++row) {
        for (int column = 0; column < 7; ++column) {
            cell_day(row, column, true);
            visit(row, column);
        }
    }
}

}  // namespace moonleaf
