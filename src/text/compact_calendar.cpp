#include "text/compact_calendar.h"

#include <algorithm>
#include <array>
#include <cstddef>
#include <string>
#include <vector>

#include "calendar/gregorian.h"
#include "calendar/lunar_year_record.h"
#include "calendar/month_names.h"
#include "model/day_span.h"
#include "glyphs/phrases.h"
#include "text/chinese_text.h"
#include "text/chinese_words.h"
#include "text/month_grid.h"
#include "text/month_heading.h"
#include "text/pillar_names.h"

namespace moonleaf {
namespace {

// The sizes of a form: the columns of a day (a blank, then its number or its
// mark right-aligned), the months across, the blanks between two months and
// the columns of a week number ("53 ").
struct CompactForm {
    std::size_t day_columns;
    std::size_t across;
    std::size_t gap = 2;
    std::size_t week_columns = 0;

    std::size_t month_columns() const { return week_columns + 7 * day_columns; }
    std::size_t month_start(std::size_t slot) const { return slot * (month_columns() + gap); }
    std::size_t width() const { return across * month_columns() + (across - 1) * gap; }
};

CompactForm form_of(const RunStyle& style) {
    CompactForm form = style.output.encoding == TextEncoding::ascii ? CompactForm{3, 3} : CompactForm{5, 2};
    if (style.week_numbers) form.week_columns = 3;
    return form;
}

// One line as it is built: its bytes and the columns a terminal gives them.
// The reverse-video codes take none.
struct Line {
    std::string bytes;
    std::size_t columns = 0;

    void pad_to(std::size_t column) {
        if (columns < column) {
            bytes.append(column - columns, ' ');
            columns = column;
        }
    }
    void add(std::string_view text, std::size_t text_columns) {
        bytes += text;
        columns += text_columns;
    }
    void add(const ChineseText& text) { add(text.bytes, text.columns); }
    void add_ascii(std::string_view text) { add(text, text.size()); }
    void add_code(std::string_view code) { bytes += code; }
};

ChineseText ascii_text(std::string text) {
    const std::size_t columns = text.size();
    return {std::move(text), columns};
}

// The name of a lunar month on its first day, as every other output of the
// run names it: 十一月 and 十二月 take three characters, the others two; a leap
// month is 闰 (閏) and its number, 闰六, 闰十一.
constexpr std::array<std::string_view, 13> short_months = {
    "", "正月", "二月", "三月", "四月", "五月", "六月", "七月", "八月", "九月", "十月", "十一月", "十二月"};
constexpr std::array<std::string_view, 13> short_leap_months = {
    "", "闰正", "闰二", "闰三", "闰四", "闰五", "闰六", "闰七", "闰八", "闰九", "闰十", "闰十一", "闰十二"};
constexpr std::array<std::string_view, 13> short_leap_months_traditional = {
    "", "閏正", "閏二", "閏三", "閏四", "閏五", "閏六", "閏七", "閏八", "閏九", "閏十", "閏十一", "閏十二"};

// A Chinese text of characters only: two columns each, three bytes in UTF-8.
ChineseText characters_text(std::string_view utf8) { return {std::string(utf8), utf8.size() / 3 * 2}; }

// The mark under a day number: in ASCII the lunar day (15), the number of a
// month on its first day with Y, or R for a leap month (9Y, 6R), the term's
// two letters (LC), or the day's stem and branch letters with Ba Zi (Ga); in
// Chinese 十五, 九月 or 闰六, 立春, 甲子.
ChineseText mark_text(const RunStyle& style, const LunarMark& mark) {
    const bool ascii = style.output.encoding == TextEncoding::ascii;
    switch (mark.kind) {
        case LunarMark::Kind::ba_zi:
            if (ascii) return ascii_text({stem_letter(mark.stem), branch_letter(mark.branch)});
            {
                ChineseText text = chinese_text(stem_name(mark.stem), style.output);
                const ChineseText branch = chinese_text(branch_name(mark.branch), style.output);
                text.bytes += branch.bytes;
                text.columns += branch.columns;
                return text;
            }
        case LunarMark::Kind::term:
            if (ascii) return ascii_text(term_codes[static_cast<std::size_t>(mark.number)]);
            return chinese_text(term_names[static_cast<std::size_t>(mark.number)], style.output);
        case LunarMark::Kind::month_name:
            if (ascii) return ascii_text(std::to_string(mark.number) + (mark.leap ? "R" : "Y"));
            return characters_text(compact_lunar_month_name(mark.number, mark.leap,
                                                            style.output.script == ChineseScript::traditional));
        case LunarMark::Kind::day_name:
            if (ascii) return ascii_text(std::to_string(mark.number));
            return chinese_text(lunar_day_names[static_cast<std::size_t>(mark.number)], style.output);
        case LunarMark::Kind::none:
            break;
    }
    return {};
}

bool chinese_heads(const RunStyle& style) { return style.headings == HeadingLanguage::chinese; }

constexpr std::array<std::string_view, 7> ascii_weekdays = {"Su", "Mo", "Tu", "We", "Th", "Fr", "Sa"};
constexpr std::array<std::string_view, 7> english_weekdays = {"Sun", "Mon", "Tue", "Wed", "Thu", "Fri", "Sat"};

// "September", "September 2027"; in Chinese 9月, 2027年9月.
ChineseText month_title(const RunStyle& style, const CompactMonth& m, bool with_year) {
    if (chinese_heads(style)) {
        ChineseText text{};
        if (with_year) {
            text = ascii_text(std::to_string(m.year));
            text.bytes += "年";
            text.columns += 2;
        }
        text.bytes += std::to_string(m.month) + "月";
        text.columns += std::to_string(m.month).size() + 2;
        return text;
    }
    std::string title = month_names[static_cast<std::size_t>(m.month)];
    if (with_year) title.append(1, ' ').append(std::to_string(m.year));
    return ascii_text(std::move(title));
}

// A month as the rows show it: its grid with today's day, and its week rows.
struct ShownMonth {
    CompactMonth month;
    TextMonth text;
};

// The text in the columns of one day of a month: right-aligned to the
// column's end, but never into the blank that opens the column; a wider mark
// (10Y) runs on into the blank of the next column, and a mark after it
// (a term on the second day of the month) moves right by one, so that a
// blank stays between any two. A mark that runs on further (十一月) takes the
// place of the next day's mark, which is then not written (see write_band).
void add_in_day(Line& line, const CompactForm& form, std::size_t month_start, std::size_t column,
                const ChineseText& text, bool marked) {
    const std::size_t start = month_start + form.week_columns + column * form.day_columns;
    const std::size_t end = start + form.day_columns;
    std::size_t left = std::max(start + 1, end > text.columns ? end - text.columns : 0);
    if (line.columns >= left) left = line.columns + 1;
    line.pad_to(left);
    if (marked) line.add_code(reverse_video_on);
    line.add(text);
    if (marked) line.add_code(reverse_video_off);
}

void write_line(OutputWriter& out, Line& line) {
    std::string& bytes = line.bytes;
    while (!bytes.empty() && bytes.back() == ' ') bytes.pop_back();
    out.literal(bytes).character('\n');
}

// The months of one row of the calendar: their titles, the weekday heads,
// then each week as the day numbers' line and the marks' line.
void write_band(OutputWriter& out, const RunStyle& style, const CompactForm& form,
                const std::vector<ShownMonth>& months, bool titles_with_year) {
    const bool chinese = chinese_heads(style);
    Line titles;
    Line heads;
    for (std::size_t slot = 0; slot < months.size(); ++slot) {
        const std::size_t start = form.month_start(slot);
        const ChineseText title = month_title(style, months[slot].month, titles_with_year);
        titles.pad_to(start + (form.month_columns() - std::min(form.month_columns(), title.columns)) / 2);
        titles.add(title);
        heads.pad_to(start);
        if (form.week_columns != 0) heads.add(chinese ? week_word(style.output) : "Wk", 2);
        for (int column = 0; column < 7; ++column) {
            const auto weekday = static_cast<std::size_t>(weekday_of_column(style.week_start, column));
            const ChineseText head =
                chinese ? ChineseText{std::string(chinese_weekday_characters[weekday]), 2}
                        : ascii_text(std::string(style.output.encoding == TextEncoding::ascii ? ascii_weekdays[weekday]
                                                                                 : english_weekdays[weekday]));
            add_in_day(heads, form, start, static_cast<std::size_t>(column), head, false);
        }
    }
    write_line(out, titles);
    write_line(out, heads);
    int rows = 0;
    for (const ShownMonth& shown : months) rows = std::max(rows, shown.text.rows);
    for (int row = 0; row < rows; ++row) {
        Line numbers;
        Line marks;
        for (std::size_t slot = 0; slot < months.size(); ++slot) {
            const std::size_t start = form.month_start(slot);
            const TextMonth& text = months[slot].text;
            const auto r = static_cast<std::size_t>(row);
            if (form.week_columns != 0 && text.weeks[r] != 0) {
                numbers.pad_to(start);
                if (text.weeks[r] < 10) numbers.add_ascii(" ");
                numbers.add_ascii(std::to_string(text.weeks[r]));
            }
            for (std::size_t column = 0; column < 7; ++column) {
                const DayCell& cell = text.grid[r][column];
                if (cell.day == 0) continue;
                const bool marked = cell.day == text.today;
                add_in_day(numbers, form, start, column, ascii_text(std::to_string(cell.day)), marked);
                // A three-character month name before it covers the day's
                // own columns: the day after a month begins goes without its
                // 初二 rather than push the rest of the row off its numbers.
                const std::size_t own_columns = start + form.week_columns + column * form.day_columns + 1;
                if (marks.columns > own_columns) continue;
                add_in_day(marks, form, start, column, mark_text(style, cell.mark), marked);
            }
        }
        write_line(out, numbers);
        write_line(out, marks);
    }
}

ShownMonth shown_month(const RunStyle& style, CompactMonth m) {
    ShownMonth shown{m, text_month_of(month_days(m.year, m.month, no_day_notes()), style.bazi, style.week_start,
                                      style.week_numbers ? WeekNumbers::iso : WeekNumbers::none)};
    const std::optional<Date>& today = style.today_mark;
    if (today && year_of(*today) == m.year && month_of(*today) == m.month) shown.text.today = day_of(*today);
    return shown;
}

}  // namespace

std::string_view compact_lunar_month_name(int month, bool leap, bool traditional) {
    const auto m = static_cast<std::size_t>(month);
    if (leap) return traditional ? short_leap_months_traditional[m] : short_leap_months[m];
    return short_months[m];
}

void print_compact_year(OutputWriter& out, const RunStyle& style, std::int16_t year) {
    const CompactForm form = form_of(style);
    Line title;
    const ChineseText name = chinese_heads(style) ? ChineseText{std::to_string(year) + "年", 6}
                                                  : ascii_text(std::to_string(year));
    title.pad_to((form.width() - name.columns) / 2);
    title.add(name);
    write_line(out, title);
    for (std::int16_t first = 1; first <= 12; first = static_cast<std::int16_t>(first + form.across)) {
        out.character('\n');
        std::vector<ShownMonth> months;
        for (std::size_t i = 0; i < form.across && first + i <= 12; ++i)
            months.push_back(shown_month(style, {year, static_cast<std::int16_t>(first + i)}));
        write_band(out, style, form, months, false);
    }
}

std::vector<CompactMonth> months_around(std::int16_t year, std::int16_t month) {
    std::vector<CompactMonth> months;
    const int index = year * 12 + (month - 1);
    for (int i = index - 1; i <= index + 1; ++i) {
        const int y = i / 12;
        if (y < first_whole_gregorian_year || y > last_whole_gregorian_year) continue;
        months.push_back({static_cast<std::int16_t>(y), static_cast<std::int16_t>(i % 12 + 1)});
    }
    return months;
}

void print_three_months(OutputWriter& out, const RunStyle& style, std::int16_t year, std::int16_t month) {
    const CompactForm form = form_of(style);
    std::vector<ShownMonth> months;
    for (const CompactMonth& m : months_around(year, month)) months.push_back(shown_month(style, m));
    // Two across in UTF-8: the third month under the first two.
    for (std::size_t first = 0; first < months.size(); first += form.across) {
        if (first != 0) out.character('\n');
        const auto end = std::min(months.size(), first + form.across);
        write_band(out, style, form, {months.begin() + static_cast<std::ptrdiff_t>(first),
                                      months.begin() + static_cast<std::ptrdiff_t>(end)},
                   true);
    }
}

}  // namespace moonleaf
