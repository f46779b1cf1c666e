#include "text/ascii_month.h"

#include <cstdio>

#include "base/run_settings.h"
#include "calendar/day_info.h"
#include "calendar/month_names.h"
#include "text/month_grid.h"
#include "text/month_heading.h"
#include "text/pillar_names.h"

namespace moonleaf {
namespace {

// Ten characters: the day in three, the mark in seven.
void write_cell(std::FILE* out, const DayCell& cell) {
    if (cell.day != 0) {
        std::fprintf(out, "%2d ", cell.day);
    } else {
        std::fputs("   ", out);
    }
    switch (cell_mark(cell)) {
        case CellMark::ba_zi:
            std::fprintf(out, "[%c%c]   ", stem_letter(cell.stem_mark - 1), branch_letter(cell.branch_mark - 1));
            break;
        case CellMark::term:
            std::fprintf(out, "[%2s]   ", term_codes[static_cast<std::size_t>(cell.term)]);
            break;
        case CellMark::leap_month_start:
            std::fprintf(out, "[%2d]R  ", cell.month_mark - leap_month_mark);
            break;
        case CellMark::month_start:
            std::fprintf(out, "[%2d]Y  ", cell.month_mark);
            break;
        case CellMark::lunar_day:
            std::fprintf(out, "[%2d]   ", cell.lunar_day);
            break;
        case CellMark::none:
            std::fputs("       ", out);
            break;
    }
}

}  // namespace

void print_ascii_month(std::int16_t year, std::int16_t month) {
    std::FILE* out = settings.output_stream;
    if (settings.bazi != 0) {
        // The walk left the last day of the month in day_info; its year and
        // month pillars head the calendar.
        std::fprintf(out, "\n\n%25s %d  [%c%c]Year [%c%c]Month\n\n", month_names[static_cast<std::size_t>(month)], year,
                     stem_letter(day_info.year_stem), branch_letter(day_info.year_branch),
                     stem_letter(day_info.month_stem), branch_letter(day_info.month_branch));
    } else {
        write_month_title(year, month);
    }
    write_weekday_line();
    for (const auto& row : month_grid) {
        for (const DayCell& cell : row) write_cell(out, cell);
        std::fputs("\n", out);
    }
    clear_grid();
}

}  // namespace moonleaf
