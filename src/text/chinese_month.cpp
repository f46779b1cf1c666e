#include "text/chinese_month.h"

#include <array>
#include <cstddef>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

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

// A piece's bytes: what stands before it, the text padded to its columns,
// what stands after it.
std::string piece_bytes(const ChineseForm& form, Piece piece, GlyphString phrase) {
    const PieceFormat& f = form.format(piece);
    const ChineseText text = phrase != nullptr ? form.text(phrase) : ChineseText{};
    // Padding goes by columns: the bytes of the text beyond its columns are
    // added to the width, as write_padded adds them.
    const std::size_t width = f.columns + (text.bytes.size() - text.columns);
    const std::size_t pad = width > text.bytes.size() ? width - text.bytes.size() : 0;
    std::string bytes(f.open);
    if (f.align == Align::right) bytes.append(pad, ' ');
    bytes += text.bytes;
    if (f.align == Align::left) bytes.append(pad, ' ');
    bytes += f.close;
    return bytes;
}

// The bytes of every piece a form's cells show beside the day number, each
// made the first time a month of the program shows it: a calendar of 260
// years writes some 95,000 cells from a hundred phrases, a month some thirty.
class CellPieces {
public:
    explicit CellPieces(const ChineseForm& form) : form_(form) {}

    const std::string& no_day_blank() { return made(no_day_, no_day, nullptr); }
    const std::string& blank_mark() { return made(blank_, blank, nullptr); }
    const std::string& stem_of(std::size_t i) { return made(stems_[i], stem, stem_names[i]); }
    const std::string& branch_of(std::size_t i) { return made(branches_[i], branch, branch_names[i]); }
    const std::string& term_of(std::size_t i) { return made(terms_[i], term, term_names[i]); }
    const std::string& lunar_day_of(std::size_t i) { return made(lunar_days_[i], lunar_day, lunar_day_names[i]); }
    const std::string& month_name_of(std::size_t i, bool is_leap) {
        if (!is_leap) return made(month_names_[i], month_name, lunar_month_names[i]);
        std::optional<std::string>& slot = leap_month_names_[i];
        if (!slot) slot = piece_bytes(form_, leap, leap_mark) + piece_bytes(form_, leap_month_name, lunar_month_names[i]);
        return *slot;
    }

private:
    const std::string& made(std::optional<std::string>& slot, Piece piece, GlyphString phrase) {
        if (!slot) slot = piece_bytes(form_, piece, phrase);
        return *slot;
    }

    ChineseForm form_;
    std::optional<std::string> no_day_;
    std::optional<std::string> blank_;
    std::array<std::optional<std::string>, 10> stems_;
    std::array<std::optional<std::string>, 12> branches_;
    std::array<std::optional<std::string>, 25> terms_;
    std::array<std::optional<std::string>, 13> month_names_;
    std::array<std::optional<std::string>, 13> leap_month_names_;  // the leap mark and the name
    std::array<std::optional<std::string>, 31> lunar_days_;
};

// The pieces of the form. Its text depends on the encoding and the script
// alone.
CellPieces& cell_pieces(const ChineseForm& form) {
    struct Made {
        TextEncoding encoding;
        ChineseScript script;
        std::unique_ptr<CellPieces> pieces;
    };
    static std::vector<Made> made;
    for (const Made& m : made)
        if (m.encoding == form.output.encoding && m.script == form.output.script) return *m.pieces;
    made.push_back({form.output.encoding, form.output.script, std::make_unique<CellPieces>(form)});
    return *made.back().pieces;
}

// With Ba Zi the title carries the year and month pillars of the first day
// of the month, with 闰 before the month pillar of a leap month, then each
// change on a line of its own, the day it happens on before the pillars, under
// the first: "17日 [丙午年 庚寅月]".
void write_ba_zi_title(OutputWriter& out, const ChineseForm& form, bool chinese_heads, std::size_t indent,
                       std::int16_t year, std::int16_t month, const TextMonth& text) {
    if (chinese_heads) {
        write_chinese_ba_zi_title_start(out, form.output, text.first_day, text.last_day, indent);
    } else {
        write_ba_zi_title_start(out, year, month, indent);
    }
    for (const PillarsFrom& from : text.pillars) {
        if (&from != &text.pillars.front()) {
            const std::size_t day_columns = from.day < 10 ? 1 : 2;
            out.literal(std::string(ba_zi_pillars_column + indent - day_columns - 3, ' ')).number(from.day);
            out.literal(form.open()).literal(form.text(lunar_day_names[0]).bytes).literal(form.close()).character(' ');
        }
        const YearMonthPillars& p = from.pillars;
        out.character('[').literal(form.open());
        write_padded(out, form.text(stem_name(p.year_stem)), 2, left);
        write_padded(out, form.text(branch_name(p.year_branch)), 2, left);
        write_padded(out, form.text(year_mark), 2, right);
        out.literal(form.close()).character(' ').literal(form.open());
        if (from.leap) out.literal(form.text(leap_mark).bytes);
        write_padded(out, form.text(stem_name(p.month_stem)), 2, left);
        write_padded(out, form.text(branch_name(p.month_branch)), 2, left);
        write_padded(out, form.text(lunar_month_names[0]), 2, right);
        out.literal(form.close()).literal("]\n");
    }
    out.character('\n');
}

void write_cell(OutputWriter& out, const ChineseForm& form, CellPieces& pieces, const DayCell& cell) {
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
        out.literal(pieces.no_day_blank());
    }
    const LunarMark& mark = cell.mark;
    const auto number = static_cast<std::size_t>(mark.number);
    switch (mark.kind) {
        case LunarMark::Kind::ba_zi:
            out.literal(pieces.stem_of(static_cast<std::size_t>(mark.stem)));
            out.literal(pieces.branch_of(static_cast<std::size_t>(mark.branch)));
            break;
        case LunarMark::Kind::term:
            out.literal(pieces.term_of(number));
            break;
        case LunarMark::Kind::month_name:
            out.literal(pieces.month_name_of(number, mark.leap));
            break;
        case LunarMark::Kind::day_name:
            out.literal(pieces.lunar_day_of(number));
            break;
        case LunarMark::Kind::none:
            out.literal(pieces.blank_mark());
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
        write_ba_zi_title(out, form, chinese_heads, indent, year, month, text);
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
    CellPieces& pieces = cell_pieces(form);
    write_grid_rows(out, text.grid, today, style.week_numbers ? &text.weeks : nullptr,
                    [&](const DayCell& cell) { write_cell(out, form, pieces, cell); });
}

}  // namespace moonleaf
