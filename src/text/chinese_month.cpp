#include "text/chinese_month.h"

#include <array>
#include <cstddef>
#include <string_view>

#include "glyphs/phrases.h"
#include "text/chinese_heading.h"
#include "text/chinese_text.h"
#include "text/chinese_words.h"
#include "text/month_grid.h"
#include "text/month_heading.h"
#include "text/pillar_names.h"

namespace moonleaf {
namespace {

// The pieces a cell is written from. A GB, BIG-5 or UTF-8 cell is 10 columns
// on a terminal, where a Chinese character is two columns wide: 3 for the day
// and 7 for the annotation. (In GB and BIG-5 the columns are the bytes.) An
// HZ cell is 10 bytes of the file: 2 for the day and 8 for the annotation
// inside its "~{" "~}" brackets. Within the brackets no field is wider than
// the codes it receives, so no padding space stands between them. Leap months
// and three-character month names (十一月, 十二月) take more and push the rest
// of their row to the right.
enum Piece : std::size_t {
    day_number,       // the day
    no_day,           // empty
    stem,             // Ba Zi: stem of the day
    branch,           // Ba Zi: branch of the day
    term,             // solar term name
    leap,             // leap mark before a leap month name
    leap_month_name,  // lunar month name after the leap mark
    month_name,       // lunar month name
    lunar_day,        // lunar day name
    blank,            // empty
    piece_count
};

// A piece: what stands before it, its text padded to a number of columns,
// and what stands after it.
struct PieceFormat {
    std::string_view open;
    std::size_t columns;
    Align align;
    std::string_view close;
};

struct PieceFormats {
    PieceFormat wide;  // GB, BIG-5, UTF-8
    PieceFormat hz;
};

constexpr Align left = Align::left;
constexpr Align right = Align::right;

constexpr std::array<PieceFormats, piece_count> piece_formats = {{
    {{"", 2, right, " "}, {"", 2, right, ""}},
    {{"", 3, right, ""}, {"", 2, right, ""}},
    {{"", 2, right, ""}, {"~{", 2, right, ""}},
    {{"", 5, left, ""}, {"", 2, right, "~}"}},
    {{"", 7, left, ""}, {"~{", 4, right, "~}"}},
    {{"", 2, right, ""}, {"~{", 2, right, ""}},
    {{"", 5, left, ""}, {"", 2, right, "~}"}},
    {{"", 7, left, ""}, {"~{", 4, right, "~}"}},
    {{"", 7, left, ""}, {"~{", 4, right, "~}"}},
    {{"", 7, right, ""}, {"", 8, right, ""}},
}};

// How the run writes its Chinese text.
struct ChineseForm {
    OutputForm output;
    bool hz;

    const PieceFormat& format(Piece piece) const {
        const PieceFormats& f = piece_formats[piece];
        return hz ? f.hz : f.wide;
    }
    ChineseText text(GlyphString glyphs) const { return chinese_text(glyphs, output); }
    std::string_view open() const { return hz ? "~{" : ""; }
    std::string_view close() const { return hz ? "~}" : ""; }
};

void write_piece(OutputWriter& out, const ChineseForm& form, Piece piece, const ChineseText& text) {
    const PieceFormat& f = form.format(piece);
    out.literal(f.open);
    write_padded(out, text, f.columns, f.align);
    out.literal(f.close);
}

void write_piece(OutputWriter& out, const ChineseForm& form, Piece piece, GlyphString phrase) {
    write_piece(out, form, piece, form.text(phrase));
}

GlyphString month_name_of(int month) { return lunar_month_names[static_cast<std::size_t>(month)]; }

// With Ba Zi the title carries the year and month pillars of the last day of
// the month, with 闰 before the month pillar when that day lies in a leap month.
void write_ba_zi_title(OutputWriter& out, const ChineseForm& form, bool chinese_heads, std::size_t indent,
                       std::int16_t year, std::int16_t month, const DayInfo& first_day, const DayInfo& last_day) {
    if (chinese_heads) {
        write_chinese_ba_zi_title_start(out, form.output, first_day, last_day, indent);
    } else {
        write_ba_zi_title_start(out, year, month, indent);
    }
    out.character('[').literal(form.open());
    write_padded(out, form.text(stem_name(last_day.year_stem)), 2, left);
    write_padded(out, form.text(branch_name(last_day.year_branch)), 2, left);
    write_padded(out, form.text(year_mark), 2, right);
    out.literal(form.close()).character(' ').literal(form.open());
    if (last_day.lunar.leap) out.literal(form.text(leap_mark).bytes);
    write_padded(out, form.text(stem_name(last_day.month_stem)), 2, left);
    write_padded(out, form.text(branch_name(last_day.month_branch)), 2, left);
    write_padded(out, form.text(lunar_month_names[0]), 2, right);
    out.literal(form.close()).literal("]\n\n");
}

void write_cell(OutputWriter& out, const ChineseForm& form, const DayCell& cell) {
    if (cell.day != 0) {
        const PieceFormat& f = form.format(day_number);
        out.literal(f.open).number(cell.day, FieldWidth{f.columns});
        // The blank after the day takes the note mark; an HZ cell has no blank to give.
        if (cell.note_mark != '\0' && f.close == " ") {
            out.character(cell.note_mark);
        } else {
            out.literal(f.close);
        }
    } else {
        write_piece(out, form, no_day, ChineseText{});
    }
    const LunarMark& mark = cell.mark;
    switch (mark.kind) {
        case LunarMark::Kind::ba_zi:
            write_piece(out, form, stem, stem_name(mark.stem));
            write_piece(out, form, branch, branch_name(mark.branch));
            break;
        case LunarMark::Kind::term:
            write_piece(out, form, term, term_names[static_cast<std::size_t>(mark.number)]);
            break;
        case LunarMark::Kind::month_name:
            if (mark.leap) {
                write_piece(out, form, leap, leap_mark);
                write_piece(out, form, leap_month_name, month_name_of(mark.number));
            } else {
                write_piece(out, form, month_name, month_name_of(mark.number));
            }
            break;
        case LunarMark::Kind::day_name:
            write_piece(out, form, lunar_day, lunar_day_names[static_cast<std::size_t>(mark.number)]);
            break;
        case LunarMark::Kind::none:
            write_piece(out, form, blank, ChineseText{});
            break;
    }
}

}  // namespace

void print_chinese_month(OutputWriter& out, const RunStyle& style, std::int16_t year, std::int16_t month,
                         const TextMonth& text) {
    const ChineseForm form{style.output, style.output.encoding == TextEncoding::hz};
    const bool chinese_heads = style.headings == HeadingLanguage::chinese;
    const std::size_t indent = style.week_numbers ? week_label_columns : 0;
    if (style.bazi) {
        write_ba_zi_title(out, form, chinese_heads, indent, year, month, text.first_day, text.last_day);
    } else if (chinese_heads) {
        write_chinese_month_title(out, form.output, text.first_day, text.last_day, indent);
    } else {
        write_month_title(out, year, month, indent);
    }
    if (style.week_numbers) {
        // 周 or 週 in the columns of "Wk  ": a character is two.
        if (chinese_heads) {
            out.literal(week_word(style.output)).literal("  ");
        } else {
            out.literal(week_head);
        }
    }
    if (chinese_heads) {
        write_chinese_weekday_line(out, style.week_start);
    } else {
        write_weekday_line(out, style.week_start);
    }
    // HZ is for 7-bit mail and editors: its cells carry no terminal marks.
    const int today = form.hz ? 0 : text.today;
    write_grid_rows(out, text.grid, today, style.week_numbers ? &text.weeks : nullptr,
                    [&](const DayCell& cell) { write_cell(out, form, cell); });
}

}  // namespace moonleaf
