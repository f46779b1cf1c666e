#include "notes/note_line.h"

#include <chrono>
#include <optional>
#include <utility>

#include "base/decimal.h"
#include "base/latin1_text.h"
#include "calendar/gregorian.h"

namespace moonleaf {
namespace {

constexpr bool is_letter(char c) { return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z'); }
// What may follow a lone digit that should have been two: a separator, a
// blank or the end of the line.
constexpr bool ends_a_number(std::string_view line, std::size_t at) {
    return at >= line.size() || (!is_digit(line[at]) && !is_letter(line[at]));
}

constexpr int lunar_month_days = 30;  // the longest lunar month
constexpr int solar_terms = 24;

// "T05": the number of a term, 01 to 24, then the marks, a blank or the end.
std::optional<int> term_of_line(std::string_view line) {
    if (line.size() < 2 || !is_digit(line[0]) || !is_digit(line[1])) return std::nullopt;
    if (line.size() > 2 && std::string_view{"*! \t"}.find(line[2]) == std::string_view::npos) return std::nullopt;
    const int term = 10 * (line[0] - '0') + (line[1] - '0');
    if (term < 1 || term > solar_terms) return std::nullopt;
    return term;
}

// "2026/": four digits and a separator before the month's first digit start
// a note of that year only; 0 for a line without them.
int year_of_line(std::string_view line) {
    if (line.size() < 6 || is_digit(line[4]) || !is_digit(line[5])) return 0;
    int year = 0;
    for (const char c : line.substr(0, 4)) {
        if (!is_digit(c)) return 0;
        year = 10 * year + (c - '0');
    }
    return year;
}

ParsedNoteLine refused(NoteLineError error) {
    ParsedNoteLine parsed;
    parsed.error = error;
    return parsed;
}

// The marks after the date, in either order: "*" a holiday, "!" an
// official working day, then the text.
ParsedNoteLine with_marks_and_text(NoteRule rule, std::string_view text) {
    for (bool marked = true; marked;) {
        marked = false;
        for (const auto& [mark, flag] : {std::pair{'*', &NoteRule::holiday}, std::pair{'!', &NoteRule::working_day}}) {
            if (text.starts_with(mark) && !(rule.*flag)) {
                rule.*flag = true;
                text.remove_prefix(1);
                marked = true;
            }
        }
    }
    while (text.starts_with(' ') || text.starts_with('\t')) text.remove_prefix(1);
    text = text.substr(0, text.find('\n'));
    rule.text = utf8_from_mixed(text);

    ParsedNoteLine parsed;
    parsed.rule = std::move(rule);
    return parsed;
}

}  // namespace

ParsedNoteLine parse_note_line(std::string_view line, long line_number) {
    if (line.starts_with('T')) {
        line.remove_prefix(1);
        const std::optional<int> term = term_of_line(line);
        if (!term) return refused(NoteLineError::term_out_of_range);
        NoteRule rule;
        rule.line_number = line_number;
        rule.kind = NoteDateKind::solar_term;
        rule.day = *term;
        return with_marks_and_text(std::move(rule), line.substr(2));
    }
    const bool lunar = line.starts_with('L');
    if (lunar) line.remove_prefix(1);
    const int year = lunar ? 0 : year_of_line(line);
    if (year != 0) line.remove_prefix(5);
    if (line.empty() || !is_digit(line[0])) return refused(NoteLineError::month_out_of_range);
    // "3/8" and "L8/15": a lone digit is a slip that "03/08" and "L08/15" mend.
    if (line.size() >= 2 && ends_a_number(line, 1)) return refused(NoteLineError::month_needs_two_digits);
    if (line.size() < 2 || !is_digit(line[1])) return refused(NoteLineError::month_out_of_range);
    NoteRule rule;
    rule.line_number = line_number;
    rule.month = 10 * (line[0] - '0') + (line[1] - '0');
    if (rule.month < 1 || rule.month > 12) return refused(NoteLineError::month_out_of_range);
    const char separator = line.size() > 2 ? line[2] : '\0';
    // "+" and "-" after the month make a weekday rule, but after a year "-"
    // is the separator of the ISO form, "2026-06-13".
    const bool weekday_rule = separator == '+' || (separator == '-' && year == 0);
    if (line.size() < 4 || !is_digit(line[3])) return refused(NoteLineError::day_out_of_range);
    if (line.size() < 5 || !is_digit(line[4])) {
        // "1225 Christmas" lacks its separator rather than a digit.
        const bool lone_digit = !weekday_rule && !is_digit(separator) && ends_a_number(line, 4);
        return refused(lone_digit ? NoteLineError::day_needs_two_digits : NoteLineError::day_out_of_range);
    }

    const int first = line[3] - '0';
    const int second = line[4] - '0';
    if (weekday_rule) {
        // A weekday rule: the count, then the weekday. Lunar and one-year
        // dates have none.
        if (lunar || year != 0 || second > 6) return refused(NoteLineError::day_out_of_range);
        rule.kind = separator == '+' ? NoteDateKind::nth_from_start : NoteDateKind::nth_from_end;
        rule.count = first;
        rule.weekday = std::chrono::weekday{static_cast<unsigned>(second)};
    } else {
        rule.kind = lunar ? NoteDateKind::lunar : NoteDateKind::fixed;
        rule.day = 10 * first + second;
        const int last = lunar ? lunar_month_days : month_lengths[static_cast<std::size_t>(rule.month)];
        const bool valid = (!lunar && rule.month == 2 && rule.day == 29) || (rule.day >= 1 && rule.day <= last);
        if (!valid) return refused(NoteLineError::day_out_of_range);
        if (year != 0) {
            // A day of one year must be a day of that year: no 29 February in 2027.
            const std::chrono::year_month_day date{std::chrono::year{year},
                                                   std::chrono::month{static_cast<unsigned>(rule.month)},
                                                   std::chrono::day{static_cast<unsigned>(rule.day)}};
            if (!date.ok()) return refused(NoteLineError::day_out_of_range);
            rule.kind = NoteDateKind::one_year;
            rule.year = year;
        }
    }

    return with_marks_and_text(std::move(rule), line.substr(5));
}

}  // namespace moonleaf
