#include "text/chinese_month.h"

#include <array>
#include <cstdio>

#include "base/run_settings.h"
#include "calendar/month_names.h"
#include "glyphs/phrases.h"
#include "glyphs/text_encoding.h"
#include "text/month_grid.h"
#include "text/month_heading.h"
#include "text/pillar_names.h"

namespace moonleaf {
namespace {

// The pieces a cell is written from. A GB or BIG-5 cell is 10 bytes, which a
// terminal shows as 10 columns since a Chinese character is two columns wide:
// 3 for the day and 7 for the annotation. An HZ cell is 10 bytes of the file:
// 2 for the day and 8 for the annotation inside its "~{" "~}" brackets. Within
// the brackets no field is wider than the codes it receives, so no padding
// space stands between them. Leap months and three-character month names
// (十一月, 十二月) take more and push the rest of their row to the right.
enum Piece : std::size_t {
    day_number,       // %d of the day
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

struct PieceFormat {
    const char* gb_big5;
    const char* hz;
};

constexpr std::array<PieceFormat, piece_count> piece_formats = {{
    {"%2d ", "%2d"},
    {"%3s", "%2s"},
    {"%2s", "~{%2s"},
    {"%-5s", "%2s~}"},
    {"%-7s", "~{%4s~}"},
    {"%2s", "~{%2s"},
    {"%-5s", "%2s~}"},
    {"%-7s", "~{%4s~}"},
    {"%-7s", "~{%4s~}"},
    {"%7s", "%8s"},
}};

bool hz_run() { return settings.output_mode == OutputMode::hz; }

const char* format_of(Piece piece) {
    const PieceFormat& f = piece_formats[piece];
    return hz_run() ? f.hz : f.gb_big5;
}

void write_piece(Piece piece, GlyphString phrase) {
    write_glyph_text(settings.output_stream, format_of(piece), phrase);
}

void write_empty_piece(Piece piece) { std::fprintf(settings.output_stream, format_of(piece), ""); }

GlyphString month_name_of(int month) { return lunar_month_names[static_cast<std::size_t>(month)]; }

// With Ba Zi the title carries the year and month pillars of the last day of
// the month, with 闰 before the month pillar when that day lies in a leap month.
void write_ba_zi_title(std::int16_t year, std::int16_t month, const DayInfo& last_day) {
    const char* open = hz_run() ? "~{" : "";
    const char* close = hz_run() ? "~}" : "";
    std::FILE* out = settings.output_stream;
    std::fprintf(out, "\n\n%25s %d  [%s%-2s", month_names[static_cast<std::size_t>(month)], year, open,
                 glyphs_to_text(stem_name(last_day.year_stem)).c_str());
    write_glyph_text(out, "%-2s", branch_name(last_day.year_branch));
    std::fprintf(out, "%2s%s", glyphs_to_text(year_mark).c_str(), close);
    std::fprintf(out, " %s%s", open, last_day.leap ? glyphs_to_text(leap_mark).c_str() : "");
    write_glyph_text(out, "%-2s", stem_name(last_day.month_stem));
    write_glyph_text(out, "%-2s", branch_name(last_day.month_branch));
    std::fprintf(out, "%2s%s]\n\n", glyphs_to_text(lunar_month_names[0]).c_str(), close);
}

void write_cell(const DayCell& cell) {
    if (cell.day != 0) {
        std::fprintf(settings.output_stream, format_of(day_number), cell.day);
    } else {
        write_empty_piece(no_day);
    }
    const LunarMark& mark = cell.mark;
    switch (mark.kind) {
        case LunarMark::Kind::ba_zi:
            write_piece(stem, stem_name(mark.stem));
            write_piece(branch, branch_name(mark.branch));
            break;
        case LunarMark::Kind::term:
            write_piece(term, term_names[static_cast<std::size_t>(mark.number)]);
            break;
        case LunarMark::Kind::month_name:
            if (mark.leap) {
                write_piece(leap, leap_mark);
                write_piece(leap_month_name, month_name_of(mark.number));
            } else {
                write_piece(month_name, month_name_of(mark.number));
            }
            break;
        case LunarMark::Kind::day_name:
            write_piece(lunar_day, lunar_day_names[static_cast<std::size_t>(mark.number)]);
            break;
        case LunarMark::Kind::none:
            write_empty_piece(blank);
            break;
    }
}

}  // namespace

void print_chinese_month(std::int16_t year, std::int16_t month, const TextMonth& text) {
    if (settings.bazi != 0) {
        write_ba_zi_title(year, month, text.last_day);
    } else {
        write_month_title(year, month);
    }
    write_weekday_line();
    for (const auto& row : text.grid) {
        for (const DayCell& cell : row) write_cell(cell);
        std::fputs("\n", settings.output_stream);
    }
}

}  // namespace moonleaf
