#include "icalendar/ical_text.h"

#include <charconv>
#include <chrono>

#include "base/run_time.h"
#include "base/utf8.h"

namespace moonleaf {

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
        // After the last character that ends in reach.
        std::size_t cut = 0;
        for (std::size_t next; (next = cut + decode_utf8(line, cut).length) <= room;) cut = next;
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
    append_digits(text, static_cast<std::uint64_t>(year_of(date)), 4);
    append_digits(text, static_cast<std::uint64_t>(month_of(date)), 2);
    append_digits(text, static_cast<std::uint64_t>(day_of(date)), 2);
    return text;
}

std::string utc_stamp(std::int64_t seconds) {
    std::string text = utc_digits(seconds);
    text.insert(8, 1, 'T');
    return text + 'Z';
}

}  // namespace moonleaf
