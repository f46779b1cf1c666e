#include "text/ascii_month.h"

#include <cstddef>
#include <cstring>
#include <string>
#include <string_view>

#include "text/month_grid.h"
#include "text/month_heading.h"
#include "text/pillar_names.h"

namespace moonleaf {
namespace {

// A stem and branch as two letters in brackets: "[Ga]".
void write_pillar(OutputWriter& out, int stem, int branch) {
    out.character('[').character(stem_letter(stem)).character(branch_letter(branch)).character(']');
}

// 0..99 right-aligned in two columns, as a day, a lunar day or a lunar month
// stands in a cell.
char* put_two_columns(char* to, int number) {
    const auto& digits = output_writer_detail::digit_pairs[static_cast<std::size_t>(number)];
    to[0] = number < 10 ? ' ' : digits[0];
    to[1] = digits[1];
    return to + 2;
}

// Every solar term's code fills the two columns between its brackets.
static_assert([] {
    for (std::size_t term = 1; term < term_codes.size(); ++term)
        if (std::string_view(term_codes[term]).size() != 2) return false;
    return true;
}());

// Ten characters: the day in three, the mark in seven. Written straight into
// the writer's buffer: a year's grids are some 2,500 cells.
constexpr std::size_t cell_bytes = 10;

char* put_cell(char* to, const DayCell& cell) {
    std::memcpy(to, "          ", cell_bytes);
    if (cell.day != 0) {
        put_two_columns(to, cell.day);
        if (cell.note_mark != '\0') to[2] = cell.note_mark;
    }
    char* const mark_at = to + 3;
    const LunarMark& mark = cell.mark;
    switch (mark.kind) {
        case LunarMark::Kind::ba_zi:  // "[Ga]   "
            mark_at[1] = stem_letter(mark.stem);
            mark_at[2] = branch_letter(mark.branch);
            break;
        case LunarMark::Kind::term:  // "[LC]   "
            std::memcpy(mark_at + 1, term_codes[static_cast<std::size_t>(mark.number)], 2);
            break;
        case LunarMark::Kind::month_name:  // "[ 8]Y  ", "[ 6]R  " for a leap month
            put_two_columns(mark_at + 1, mark.number);
            mark_at[4] = mark.leap ? 'R' : 'Y';
            break;
        case LunarMark::Kind::day_name:  // "[15]   "
            put_two_columns(mark_at + 1, mark.number);
            break;
        case LunarMark::Kind::none:
            return to + cell_bytes;
    }
    mark_at[0] = '[';
    mark_at[3] = ']';
    return to + cell_bytes;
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
                    [&](const DayCell& cell) { out.placed(put_cell(out.room_for(cell_bytes), cell)); });
}

}  // namespace moonleaf
