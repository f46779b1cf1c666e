#include "text/ascii_month.h"

#include <cstddef>
#include <string>

#include "text/month_grid.h"
#include "text/month_heading.h"
#include "text/pillar_names.h"

namespace moonleaf {
namespace {

// A stem and branch as two letters in brackets: "[Ga]".
void write_pillar(OutputWriter& out, int stem, int branch) {
    out.character('[').character(stem_letter(stem)).character(branch_letter(branch)).character(']');
}

// Ten characters: the day in three, the mark in seven.
void write_cell(OutputWriter& out, const DayCell& cell) {
    if (cell.day != 0) {
        out.number(cell.day, FieldWidth{2}).character(cell.note_mark != '\0' ? cell.note_mark : ' ');
    } else {
        out.literal("   ");
    }
    const LunarMark& mark = cell.mark;
    switch (mark.kind) {
        case LunarMark::Kind::ba_zi:
            write_pillar(out, mark.stem, mark.branch);
            out.literal("   ");
            break;
        case LunarMark::Kind::term:
            out.character('[').field(term_codes[static_cast<std::size_t>(mark.number)], FieldWidth{2}, Align::right);
            out.literal("]   ");
            break;
        case LunarMark::Kind::month_name:
            out.character('[').number(mark.number, FieldWidth{2}).literal(mark.leap ? "]R  " : "]Y  ");
            break;
        case LunarMark::Kind::day_name:
            out.character('[').number(mark.number, FieldWidth{2}).literal("]   ");
            break;
        case LunarMark::Kind::none:
            out.literal("       ");
            break;
    }
}

}  // namespace

void print_ascii_month(OutputWriter& out, const RunStyle& style, std::int16_t year, std::int16_t month,
                       const TextMonth& text) {
    const std::size_t indent = style.week_numbers ? week_label_columns : 0;
    if (style.bazi) {
        // The year and month pillars of the first day head the calendar,
        // then each change on a line of its own: "from 17 [Cg]Year [Gc]Month";
        // "leap" before the month pillar of a leap month, which repeats the
        // pillar of the month before it.
        write_ba_zi_title_start(out, year, month, indent);
        for (const PillarsFrom& from : text.pillars) {
            if (&from != &text.pillars.front())
                out.field("from " + std::to_string(from.day) + " ", FieldWidth{ba_zi_pillars_column + indent},
                          Align::right);
            write_pillar(out, from.pillars.year_stem, from.pillars.year_branch);
            out.literal(from.leap ? "Year leap " : "Year ");
            write_pillar(out, from.pillars.month_stem, from.pillars.month_branch);
            out.literal("Month\n");
        }
        out.character('\n');
    } else {
        write_month_title(out, year, month, indent);
    }
    if (style.week_numbers) out.literal(week_head);
    write_weekday_line(out, style.week_start);
    write_grid_rows(out, text.grid, text.today, style.week_numbers ? &text.weeks : nullptr,
                    [&](const DayCell& cell) { write_cell(out, cell); });
}

}  // namespace moonleaf
