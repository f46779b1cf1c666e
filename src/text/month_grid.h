// The 6 x 7 grid of day cells from which the text calendars print.
#pragma once

#include <array>
#include <cstdint>

namespace moonleaf {

struct DayCell {
    std::int8_t day = 0;
    std::int8_t term = 0;        // 1..24
    std::int8_t month_mark = 0;  // lunar month beginning here; 80 + month for a leap month
    std::int8_t lunar_day = 0;
    std::int8_t stem_mark = 0;    // Ba Zi: day stem + 1
    std::int8_t branch_mark = 0;  // Ba Zi: day branch + 1
};

inline constexpr int leap_month_mark = 80;

using MonthGrid = std::array<std::array<DayCell, 7>, 6>;
extern MonthGrid month_grid;

// Set when a lunar month begins on a solar-term day, so that its mark goes on lunar day 2.
extern int month_start_pending;

inline constexpr std::array<const char*, 25> term_codes = {
    "",   "LC", "YS", "JZ", "CF", "QM", "GY", "LX", "XM", "MZ", "XZ", "XS", "DS",
    "LQ", "CS", "BL", "QF", "HL", "SJ", "LD", "XX", "DX", "DZ", "XH", "DH"};

// What a cell shows beside its day number, the first that applies: the day's
// stem and branch (Ba Zi runs), a solar term, the start of a leap month, the
// start of a month, the lunar day, nothing.
enum class CellMark { ba_zi, term, leap_month_start, month_start, lunar_day, none };
CellMark cell_mark(const DayCell& cell);

void clear_grid();
void set_cell_day(int row, int column, int day);
void mark_cell(int row, int column);

// Fills the grid for the month from its days.
void fill_month_grid(std::int16_t year, std::int16_t month);

}  // namespace moonleaf
