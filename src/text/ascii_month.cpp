#include "text/ascii_month.h"

#include <array>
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

// A cell is ten characters: the day in three (its number right-aligned in
// two, then the note mark or a blank), the mark in seven. Both parts come
// from tables made at compile time, so that a cell is two copies: a year's
// grids are some 2,500 cells.
constexpr std::size_t cell_bytes = 10;
using DayBytes = std::array<char, 3>;
using MarkBytes = std::array<char, 7>;

// 0..99 right-aligned in two columns, as a day, a lunar day or a lunar month
// stands in a cell.
constexpr std::array<char, 2> two_columns(std::size_t number) {
    return {number < 10 ? ' ' : static_cast<char>('0' + number / 10), static_cast<char>('0' + number % 10)};
}

// "[xy]" and what follows it: "[15]   ", "[ 8]Y  ".
constexpr MarkBytes bracketed(std::array<char, 2> inside, char after = ' ') {
    return {'[', inside[0], inside[1], ']', after, ' ', ' '};
}

constexpr MarkBytes no_mark = {' ', ' ', ' ', ' ', ' ', ' ', ' '};

// " 1 " to "31 "; blanks for an empty cell (day 0).
constexpr std::array<DayBytes, 32> day_columns = [] {
    std::array<DayBytes, 32> table{};
    table[0] = {' ', ' ', ' '};
    for (std::size_t day = 1; day < table.size(); ++day) table[day] = {two_columns(day)[0], two_columns(day)[1], ' '};
    return table;
}();

// The lunar day's number: "[15]   ".
constexpr std::array<MarkBytes, 31> day_name_marks = [] {
    std::array<MarkBytes, 31> table{};
    for (std::size_t day = 0; day < table.size(); ++day) table[day] = bracketed(two_columns(day));
    return table;
}();

// The lunar month's number, then Y, or R for a leap month: "[ 8]Y  ".
constexpr std::array<std::array<MarkBytes, 2>, 13> month_name_marks = [] {
    std::array<std::array<MarkBytes, 2>, 13> table{};
    for (std::size_t month = 0; month < table.size(); ++month)
        table[month] = {bracketed(two_columns(month), 'Y'), bracketed(two_columns(month), 'R')};
    return table;
}();

// The solar term's code, right-aligned between the brackets: "[LC]   ".
constexpr std::array<MarkBytes, term_codes.size()> term_marks = [] {
    std::array<MarkBytes, term_codes.size()> table{};
    for (std::size_t term = 0; term < table.size(); ++term) {
        const std::string_view code = term_codes[term];
        std::array<char, 2> inside = {' ', ' '};
        for (std::size_t i = 0; i < code.size() && i < 2; ++i) inside[2 - code.size() + i] = code[i];
        table[term] = bracketed(inside);
    }
    return table;
}();
static_assert([] {
    for (const char* code : term_codes)
        if (std::string_view(code).size() > 2) return false;
    return true;
}(), "a term's code fills at most the two columns between its brackets");

MarkBytes mark_bytes(const LunarMark& mark) {
    const auto number = static_cast<std::size_t>(mark.number);
    switch (mark.kind) {
        case LunarMark::Kind::ba_zi:  // "[Ga]   "
            return bracketed({stem_letter(mark.stem), branch_letter(mark.branch)});
        case LunarMark::Kind::term:
            return term_marks[number];
        case LunarMark::Kind::month_name:
            return month_name_marks[number][mark.leap ? 1 : 0];
        case LunarMark::Kind::day_name:
            return day_name_marks[number];
        case LunarMark::Kind::none:
            break;
    }
    return no_mark;
}

char* put_cell(char* to, const DayCell& cell) {
    std::memcpy(to, day_columns[static_cast<std::size_t>(cell.day)].data(), 3);
    if (cell.note_mark != '\0') to[2] = cell.note_mark;
    std::memcpy(to + 3, mark_bytes(cell.mark).data(), 7);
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
    put_grid_rows(out, text.grid, text.today, style.week_numbers ? &text.weeks : nullptr, cell_bytes, put_cell);
}

}  // namespace moonleaf
