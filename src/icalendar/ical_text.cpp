#include "icalendar/ical_text.h"

#include "base/utf8.h"

namespace moonleaf {
namespace {

constexpr bool is_continuation(char c) { return (static_cast<unsigned char>(c) & 0xC0) == 0x80; }

}  // namespace

std::size_t fold_cut(std::string_view bytes, std::size_t room) {
    if (bytes.size() <= room) return bytes.size();
    // After the last character that ends within the first room bytes. Only a
    // continuation byte can lie inside a character, so the byte at room is
    // looked at, and the character it may belong to, rather than every
    // character from the start.
    std::size_t lead = room;
    while (lead + 3 > room && lead > 0 && is_continuation(bytes[lead])) --lead;
    if (is_continuation(bytes[lead])) return room;  // a run of bytes that are not UTF-8, each its own
    // The character at lead reaches past room, or the bytes after it are
    // continuations of nothing, each a character of its own.
    return lead + decode_utf8(bytes, lead).length > room ? lead : room;
}

std::string escaped_text(std::string_view text) {
    std::string escaped;
    escaped.reserve(text.size() + 16);
    // The plain stretches between the characters to escape go over whole.
    std::size_t plain = 0;
    for (std::size_t i = 0; i < text.size(); ++i) {
        const char c = text[i];
        if (!ical_text_detail::escaped_bytes[static_cast<unsigned char>(c)]) continue;
        escaped.append(text.data() + plain, i - plain);
        escaped += '\\';
        escaped += c == '\n' ? 'n' : c;
        plain = i + 1;
    }
    escaped.append(text.data() + plain, text.size() - plain);
    return escaped;
}

std::string folded_line(std::string_view line) {
    std::string folded;
    StringSink sink{folded};
    ContentLine<StringSink>(sink).raw(line);
    return folded;
}

void append_digits(std::string& text, std::uint64_t value, std::size_t width, int base) {
    StringSink sink{text};
    put_digits(sink, value, width, base);
}

std::string date_value(const Date& date) {
    std::string text;
    StringSink sink{text};
    put_date(sink, date);
    return text;
}

std::string utc_stamp(std::int64_t seconds) {
    std::string text;
    StringSink sink{text};
    put_utc_time(sink, seconds);
    return text;
}

}  // namespace moonleaf
