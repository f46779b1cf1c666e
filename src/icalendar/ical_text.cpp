#include "icalendar/ical_text.h"

#include "base/utf8.h"

namespace moonleaf {

std::size_t fold_cut(std::string_view bytes, std::size_t room) {
    // After the last character that ends in reach.
    std::size_t cut = 0;
    for (std::size_t next; (next = cut + decode_utf8(bytes, cut).length) <= room;) cut = next;
    return cut;
}

std::string escaped_text(std::string_view text) {
    std::string escaped;
    escaped.reserve(text.size());
    for (const char c : text) {
        if (text_escapes.find(c) != std::string_view::npos) {
            escaped.push_back('\\');
            escaped.push_back(c == '\n' ? 'n' : c);
            continue;
        }
        escaped.push_back(c);
    }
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
