#include "text/ascii_month.h"

#include <cstdio>

#include "base/run_settings.h"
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
    const LunarMark& mark = cell.mark;
    switch (mark.kind) {
        case LunarMark::Kind::ba_zi:
            std::fprintf(out, "[%c%c]   ", stem_letter(mark.stem), branch_letter(mark.branch));
            break;
        case LunarMark::Kind::term:
            std::fprintf(out, "[%2s]   ", term_codes[static_cast<std::size_t>(mark.number)]);
            break;
        case LunarMark::Kind::month_name:
            std::fprintf(out, mark.leap ? "[%2d]R  " : "[%2d]Y  ", mark.number);
            break;
        case LunarMark::Kind::day_name:
            std::fprintf(out, "[%2d]   ", mark.number);
            break;
        case LunarMark::Kind::none:
            std::fputs("       ", out);
            break;
    }
}

}  // namespace

void print_ascii_month(std::int16_t year, std::int16_t month, const TextMonth& text) {
    std::FILE* out = settings.output_stream;
    if (settings.bazi != 0) {
        // The year and month pillars of the last day of the month head the calendar.
        const DayInfo& last = text.last_day;
        std::fprintf(out, "\n\n%25s %d  [%c%c]Year [%c%c]Month\n\n", month_names[static_cast<std::size_t>(month)], year,
                     stem_letter(last.year_stem), branch_letter(last.year_branch), stem_letter(last.month_stem),
                     branch_letter(last.month_branch));
    } else {
        write_month_title(year, month);
    }
    write_weekday_line();
    for (const auto& row : text.grid) {
        for (const DayCell& cell : row) write_cell(out, cell);
        std::fputs("\n", out);
    }
}

}  // namespace moonleaf
