#pragma once

#include <cstdint>

namespace moonleaf {

// Sets the month and walks the 42 cells of its six-week grid, Sunday first and
// row by row: each cell gets cell_day with the day computed (DayInfo then
// describes the day, or day 0 for an empty cell) and is handed to visit.
// Afterwards DayInfo still describes the last day of the month.
void walk_month(std::int16_t year, std::int16_t month, void (*visit)(int row, int column));

}  // namespace moonleaf
