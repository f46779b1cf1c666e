#include "text/chinese_heading.h"

#include <array>
#include <string>
#include <string_view>

#include "base/date.h"
#include "base/utf8.h"
#include "calendar/gregorian.h"
#include "calendar/year_cycle.h"
#include "glyphs/phrases.h"
#include "glyphs/year_name.h"
#include "text/chinese_words.h"

namespace moonleaf {
namespace {

// Where the English title ends: the month name right-aligned in 35 or 25
// columns, a blank and the year.
constexpr std::size_t title_end = 35 + 5;
constexpr std::size_t ba_zi_title_end = 25 + 5;


void append(ChineseText& text, const ChineseText& more) {
    text.bytes += more.bytes;
    text.columns += more.columns;
}

// ASCII: one column a byte.
void append_ascii(ChineseText& text, std::string_view ascii) {
    text.bytes += ascii;
    text.columns += ascii.size();
}

// "丁未年 羊年" in UTF-8, in the form's script: a Chinese character two
// columns, the blank one.
ChineseText lunar_year_text(int lunar_year, const OutputForm& form) {
    const CyclePlace place = lunar_year_cycle(lunar_year);
    ChineseText text;
    for (const char32_t c : lunar_year_name(place.stem, place.branch, form.script)) {
        append_utf8(text.bytes, c);
        text.columns += c < 0x80 ? 1 : 2;
    }
    return text;
}

// "2027年9月  丁未年 羊年", and " · " and the next lunar year when its new
// year falls in the month.
ChineseText title_text(const OutputForm& form, const DayInfo& first_day, const DayInfo& last_day) {
    ChineseText text;
    append_ascii(text, std::to_string(year_of(first_day.date)));
    append(text, chinese_text(year_mark, form));
    append_ascii(text, std::to_string(month_of(first_day.date)));
    append(text, chinese_text(lunar_month_names[0], form));
    append_ascii(text, "  ");
    const int first = first_day.lunar.year;
    const int last = last_day.lunar.year;
    for (int lunar_year = first; lunar_year <= last; ++lunar_year) {
        // Two in the month of the Spring Festival; the dot is one column.
        if (lunar_year != first) append(text, {" · ", 3});
        append(text, lunar_year_text(lunar_year, form));
    }
    return text;
}

// Gregorian part first: it is right-aligned to end where the English title
// ends, and the lunar years follow it.
void write_title(OutputWriter& out, const OutputForm& form, const DayInfo& first_day, const DayInfo& last_day,
                 std::size_t end) {
    const ChineseText text = title_text(form, first_day, last_day);
    const std::size_t gregorian =
        std::to_string(year_of(first_day.date)).size() + std::to_string(month_of(first_day.date)).size() + 4;
    out.literal("\n\n");
    write_padded(out, text, text.columns + (end > gregorian ? end - gregorian : 0), Align::right);
}

}  // namespace

void write_chinese_month_title(OutputWriter& out, const OutputForm& form, const DayInfo& first_day, const DayInfo& last_day,
                               std::size_t indent) {
    write_title(out, form, first_day, last_day, title_end + indent);
    out.literal("\n\n");
}

void write_chinese_ba_zi_title_start(OutputWriter& out, const OutputForm& form, const DayInfo& first_day,
                                     const DayInfo& last_day, std::size_t indent) {
    write_title(out, form, first_day, last_day, ba_zi_title_end + indent);
    out.literal("  ");
}

void write_chinese_weekday_line(OutputWriter& out, WeekStart week_start) {
    for (int column = 0; column < 7; ++column) {
        out.literal(chinese_weekday_characters[static_cast<std::size_t>(weekday_of_column(week_start, column))]);
        if (column < 6) out.literal("        ");  // a character is two columns of the ten
    }
    out.literal("\n\n");
}

}  // namespace moonleaf
