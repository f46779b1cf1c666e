#include "icalendar/ical_text.h"

#include <charconv>
#include <chrono>

#include "base/run_time.h"
#include "base/utf8.h"

namespace moonleaf {

std::string escaped_text(std::string_view text) {
    std::string escaped;
    escaped.reserve(text.size() + 16);
    // The plain stretches between the specials go over whole. The specials
    // all lie below the backslash, so that most bytes (letters, every byte
    // of a Chinese character) pass with one test.
    std::size_t plain = 0;
    for (std::size_t i = 0; i < text.size(); ++i) {
        const char c = text[i];
        if (static_cast<unsigned char>(c) > '\\' || (c != '\n' && c != ';' && c != ',' && c != '\\')) continue;
        escaped.append(text.data() + plain, i - plain);
        escaped += '\\';
        escaped += c == '\n' ? 'n' : c;
        plain = i + 1;
    }
    escaped.append(text.data() + plain, text.size() - plain);
    return escaped;
}

namespace {

constexpr bool is_continuation(char c) { return (static_cast<unsigned char>(c) & 0xC0) == 0x80; }

// After the last character that ends within the first room bytes, of a line
// longer than that. Only a continuation byte can lie inside a character, so
// the byte at room is looked at, and the character it may belong to, rather
// than every character from the start.
std::size_t last_cut(std::string_view line, std::size_t room) {
    std::size_t lead = room;
    while (lead + 3 > room && is_continuation(line[lead])) --lead;
    if (is_continuation(line[lead])) return room;  // a run of bytes that are not UTF-8, each its own
    // The character at lead reaches past room, or the bytes after it are
    // continuations of nothing, each a character of its own.
    return lead + decode_utf8(line, lead).length > room ? lead : room;
}

}  // namespace

std::string folded_line(std::string_view line) {
    std::string folded;
    std::size_t room = folded_line_octets;
    while (line.size() > room) {
        const std::size_t cut = last_cut(line, room);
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
    // Every event writes two or three: the digits go straight into place.
    std::string text(8, '0');
    const auto put = [&text](std::size_t end, int value, int digits) {
        for (; digits > 0; --digits, value /= 10) text[--end] = static_cast<char>('0' + value % 10);
    };
    put(4, year_of(date), 4);
    put(6, month_of(date), 2);
    put(8, day_of(date), 2);
    return text;
}

std::string utc_stamp(std::int64_t seconds) {
    std::string text = utc_digits(seconds);
    text.insert(8, 1, 'T');
    return text + 'Z';
}

}  // namespace moonleaf
