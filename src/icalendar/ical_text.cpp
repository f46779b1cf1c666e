#include "icalendar/ical_text.h"

#include <charconv>

namespace moonleaf {
namespace {

constexpr bool continues_character(char byte) { return (static_cast<unsigned char>(byte) & 0xC0u) == 0x80u; }

// The Gregorian date of a count of days since 1970-01-01: the year runs from
// March, so that the leap day falls at its end, in eras of 400 years.
Date civil_date(std::int64_t days) {
    days += 719468;  // from 0000-03-01
    const std::int64_t era = (days >= 0 ? days : days - 146096) / 146097;
    const std::int64_t day_of_era = days - era * 146097;
    const std::int64_t year_of_era = (day_of_era - day_of_era / 1460 + day_of_era / 36524 - day_of_era / 146096) / 365;
    const std::int64_t day_of_year = day_of_era - (365 * year_of_era + year_of_era / 4 - year_of_era / 100);
    const std::int64_t shifted_month = (5 * day_of_year + 2) / 153;  // 0 = March
    const int day = static_cast<int>(day_of_year - (153 * shifted_month + 2) / 5 + 1);
    const int month = static_cast<int>(shifted_month < 10 ? shifted_month + 3 : shifted_month - 9);
    const int year = static_cast<int>(year_of_era + era * 400 + (month <= 2 ? 1 : 0));
    return {year, month, day};
}

}  // namespace

std::string escaped_text(std::string_view text) {
    std::string escaped;
    escaped.reserve(text.size());
    for (const char c : text) {
        if (c == '\n') {
            escaped += "\\n";
            continue;
        }
        if (c == '\\' || c == ';' || c == ',') escaped.push_back('\\');
        escaped.push_back(c);
    }
    return escaped;
}

std::string folded_line(std::string_view line) {
    std::string folded;
    std::size_t room = folded_line_octets;
    while (line.size() > room) {
        std::size_t cut = room;
        while (cut > 0 && continues_character(line[cut])) --cut;
        if (cut == 0) cut = room;  // no character starts in reach: not UTF-8, cut anyway
        folded.append(line.substr(0, cut));
        folded += "\r\n ";
        line.remove_prefix(cut);
        room = folded_line_octets - 1;  // the leading space counts
    }
    folded.append(line);
    folded += "\r\n";
    return folded;
}

void append_digits(std::string& text, std::uint64_t value, std::size_t width, int base) {
    char digits[24];
    const char* end = std::to_chars(digits, digits + sizeof digits, value, base).ptr;
    const auto count = static_cast<std::size_t>(end - digits);
    if (count < width) text.append(width - count, '0');
    text.append(digits, count);
}

std::string date_value(const Date& date) {
    std::string text;
    append_digits(text, static_cast<std::uint64_t>(date.year), 4);
    append_digits(text, static_cast<std::uint64_t>(date.month), 2);
    append_digits(text, static_cast<std::uint64_t>(date.day), 2);
    return text;
}

std::string utc_stamp(std::int64_t seconds) {
    const std::int64_t days = (seconds >= 0 ? seconds : seconds - 86399) / 86400;
    const std::int64_t in_day = seconds - days * 86400;
    const Date date = civil_date(days);
    std::string text = date_value(date) + 'T';
    for (const std::int64_t part : {in_day / 3600, in_day / 60 % 60, in_day % 60})
        append_digits(text, static_cast<std::uint64_t>(part), 2);
    return text + 'Z';
}

}  // namespace moonleaf
