// What the ASCII and Chinese month calendars share: the lines above the grid,
// and the rows of cells with today's cell marked.
#pragma once

#include <algorithm>
#include <array>
#include <cstddef>
#include <cstdint>
#include <string_view>

#include "base/output_writer.h"
#include "calendar/gregorian.h"
#include "text/month_grid.h"

namespace moonleaf {

// The month name and year, centred over the grid; indent is the width of
// the week numbers left of the grid, when they are shown.
void write_month_title(OutputWriter& out, std::int16_t year, std::int16_t month, std::size_t indent = 0);

// The start of the title line with Ba Zi: the month name and year further
// left, leaving room for the year and month pillars that follow.
void write_ba_zi_title_start(OutputWriter& out, std::int16_t year, std::int16_t month, std::size_t indent = 0);
// The column the pillars start at after that start (with no indent): a change
// of the pillars within the month takes a line of its own under the title,
// its day before this column and its pillars from it.
inline constexpr std::size_t ba_zi_pillars_column = 25 + 1 + 4 + 2;

// The weekday names, ten columns each, from the week's first day.
void write_weekday_line(OutputWriter& out, WeekStart week_start);

// What stands left of each grid line when the weeks are numbered: "Wk  " on
// the weekday line, " 9  " on a week's line, four blanks on an empty line.
inline constexpr std::size_t week_label_columns = 4;
inline constexpr std::string_view week_head = "Wk  ";
void write_week_label(OutputWriter& out, int week);
// The same label written at to, which has room for its four bytes; returns
// its end.
char* put_week_label(char* to, int week);

// The reverse video that marks today's cell on a terminal. The marks take no
// column, so every cell stays where it is; they stand between whole
// characters, so no multibyte code is split.
inline constexpr std::string_view reverse_video_on = "\x1b[7m";
inline constexpr std::string_view reverse_video_off = "\x1b[27m";

// The six rows of the grid, each cell written by write_cell, the cell of the
// day today (0 for none) between the reverse-video marks; each row after its
// week number when weeks is given.
template <typename WriteCell>
void write_grid_rows(OutputWriter& out, const MonthGrid& grid, int today, const std::array<int, 6>* weeks,
                     WriteCell write_cell) {
    for (std::size_t r = 0; r < grid.size(); ++r) {
        if (weeks != nullptr) write_week_label(out, (*weeks)[r]);
        for (const DayCell& cell : grid[r]) {
            const bool marked = cell.day != 0 && cell.day == today;
            if (marked) out.literal(reverse_video_on);
            write_cell(cell);
            if (marked) out.literal(reverse_video_off);
        }
        out.character('\n');
    }
}

// The same rows, each made in place in the writer's buffer: put_cell writes
// a cell of at most cell_bytes at its argument and returns the cell's end.
template <typename PutCell>
void put_grid_rows(OutputWriter& out, const MonthGrid& grid, int today, const std::array<int, 6>* weeks,
                   std::size_t cell_bytes, PutCell put_cell) {
    const std::size_t row_bytes =
        week_label_columns + 7 * cell_bytes + reverse_video_on.size() + reverse_video_off.size() + 1;
    for (std::size_t r = 0; r < grid.size(); ++r) {
        char* to = out.room_for(row_bytes);
        if (weeks != nullptr) to = put_week_label(to, (*weeks)[r]);
        for (const DayCell& cell : grid[r]) {
            if (cell.day != 0 && cell.day == today) {
                to = std::copy(reverse_video_on.begin(), reverse_video_on.end(), to);
                to = put_cell(to, cell);
                to = std::copy(reverse_video_off.begin(), reverse_video_off.end(), to);
            } else {
                to = put_cell(to, cell);
            }
        }
        *to++ = '\n';
        out.placed(to);
    }
}

}  // namespace moonleaf
