// The text of an iCalendar document: escaped values, content lines folded for
// the clients that read them, dates and UTC time stamps.
#pragma once

#include <cstddef>
#include <array>
#include <chrono>
#include <cstdint>
#include <cstring>
#include <string>
#include <string_view>
#if defined(__SSE2__)
#include <emmintrin.h>
#endif

#include "base/date.h"
#include "base/output_writer.h"

namespace moonleaf {

// The longest physical line, in octets, without its CR LF.
inline constexpr std::size_t folded_line_octets = 75;

// The characters of a TEXT value that get a backslash before them (a line
// feed's is "\n").
inline constexpr std::string_view text_escapes = "\\;,\n";

// Where a content line's octets go: the output writer of a document, or a
// string (StringSink) for the few lines made apart from one.
struct StringSink {
    std::string& text;
    void literal(std::string_view bytes) { text.append(bytes); }
};

// Writes one content line piece by piece straight into its sink, folded as
// it goes: cut into physical lines of at most folded_line_octets octets,
// each ending in CR LF, every one after the first starting with the space
// that marks it as a continuation. A cut never falls inside a UTF-8
// character; a byte that is not UTF-8 is a character of its own. The pieces
// of one line are cut as the whole line would be.
template <class Sink>
class ContentLine {
public:
    // Starts the line with its name and the colon after it (a name is
    // shorter than a physical line).
    ContentLine(Sink& sink, std::string_view name) : sink_(sink), column_(name.size() + 1) {
        sink_.literal(name);
        sink_.literal(":");
    }
    // Starts a line whose name comes with the rest.
    explicit ContentLine(Sink& sink) : sink_(sink) {}
    ContentLine(const ContentLine&) = delete;
    ContentLine& operator=(const ContentLine&) = delete;
    // Ends the line: CR LF.
    ~ContentLine() { sink_.literal("\r\n"); }

    // Octets as they are; the line is a sink for the writers below too.
    // Most pieces fit on the physical line: that case is here, to be inlined.
    ContentLine& raw(std::string_view bytes) {
        if (bytes.size() > folded_line_octets - column_) return fold(bytes);
        sink_.literal(bytes);
        column_ += bytes.size();
        return *this;
    }
    void literal(std::string_view bytes) { raw(bytes); }
    // A TEXT value: a backslash, a semicolon and a comma get a backslash
    // before them, a line feed becomes "\n".
    ContentLine& text(std::string_view text);

private:
    ContentLine& fold(std::string_view bytes);

    Sink& sink_;
    std::size_t column_ = 0;  // octets on the physical line so far, its leading space included
};

// The ends of the bytes of a UTF-8 text that fit in room octets, whole
// characters only: the cut of a folded line.
std::size_t fold_cut(std::string_view bytes, std::size_t room);

template <class Sink>
ContentLine<Sink>& ContentLine<Sink>::fold(std::string_view bytes) {
    while (bytes.size() > folded_line_octets - column_) {
        const std::size_t cut = fold_cut(bytes, folded_line_octets - column_);
        sink_.literal(bytes.substr(0, cut));
        sink_.literal("\r\n ");
        bytes.remove_prefix(cut);
        column_ = 1;  // the leading space counts
    }
    sink_.literal(bytes);
    column_ += bytes.size();
    return *this;
}

namespace ical_text_detail {
// Which bytes are text_escapes, looked up rather than searched for.
inline constexpr std::array<bool, 256> escaped_bytes = [] {
    std::array<bool, 256> table{};
    for (const char c : text_escapes) table[static_cast<unsigned char>(c)] = true;
    return table;
}();
}  // namespace ical_text_detail

namespace ical_text_detail {
// Not zero when a byte of the eight is c: a byte of word ^ (c in every byte)
// is zero, found by the borrow of subtracting one from each. The marks of
// several bytes can be or-ed before one test.
constexpr std::uint64_t byte_marks(std::uint64_t word, unsigned char c) {
    constexpr std::uint64_t ones = 0x0101010101010101;
    const std::uint64_t x = word ^ (ones * c);
    return (x - ones) & ~x & (ones * 0x80);
}

// The place of the first character to escape from the one at from, or the
// text's size: eight bytes at a time where none of them is one, as in most
// texts of a feed.
inline std::size_t next_escaped(std::string_view text, std::size_t from) {
    static_assert(text_escapes == "\\;,\n");
#if defined(__SSE2__)
    // Sixteen bytes at a time where the processor compares them at once.
    const __m128i backslash = _mm_set1_epi8('\\');
    const __m128i semicolon = _mm_set1_epi8(';');
    const __m128i comma = _mm_set1_epi8(',');
    const __m128i line_feed = _mm_set1_epi8('\n');
    while (text.size() - from >= 16) {
        const __m128i bytes = _mm_loadu_si128(reinterpret_cast<const __m128i*>(text.data() + from));
        const __m128i found =
            _mm_or_si128(_mm_or_si128(_mm_cmpeq_epi8(bytes, backslash), _mm_cmpeq_epi8(bytes, semicolon)),
                         _mm_or_si128(_mm_cmpeq_epi8(bytes, comma), _mm_cmpeq_epi8(bytes, line_feed)));
        const int mask = _mm_movemask_epi8(found);
        if (mask != 0) return from + static_cast<std::size_t>(__builtin_ctz(static_cast<unsigned>(mask)));
        from += 16;
    }
#endif
    while (text.size() - from >= 8) {
        std::uint64_t word;
        std::memcpy(&word, text.data() + from, 8);
        const std::uint64_t marks =
            byte_marks(word, '\\') | byte_marks(word, ';') | byte_marks(word, ',') | byte_marks(word, '\n');
        if (marks != 0) break;
        from += 8;
    }
    while (from < text.size() && !escaped_bytes[static_cast<unsigned char>(text[from])]) ++from;
    return from;
}
}  // namespace ical_text_detail

template <class Sink>
ContentLine<Sink>& ContentLine<Sink>::text(std::string_view text) {
    // The runs between the characters to escape, which are ASCII and so
    // never part of a UTF-8 character.
    std::size_t run = 0;
    for (std::size_t at = ical_text_detail::next_escaped(text, 0); at < text.size();
         at = ical_text_detail::next_escaped(text, at + 1)) {
        const char c = text[at];
        raw(text.substr(run, at - run));
        const char escaped[2] = {'\\', c == '\n' ? 'n' : c};
        raw({escaped, 2});
        run = at + 1;
    }
    return raw(text.substr(run));
}

// Writes the digits of value in the base, with zeros in front up to width.
template <class Sink>
void put_digits(Sink& sink, std::uint64_t value, std::size_t width, int base = 10) {
    char buffer[24];
    std::size_t count = 0;
    const auto b = static_cast<std::uint64_t>(base);
    do {
        buffer[sizeof buffer - 1 - count++] = "0123456789abcdef"[value % b];
        value /= b;
    } while (value != 0);
    while (count < width && count < sizeof buffer) buffer[sizeof buffer - 1 - count++] = '0';
    sink.literal({buffer + sizeof buffer - count, count});
}

// "20270505", as DATE values write a day (of the years 0 to 9999).
template <class Sink>
void put_date(Sink& sink, const Date& day) {
    using output_writer_detail::digit_pairs;
    const auto year = static_cast<unsigned>(year_of(day)) % 10000;
    char digits[8];
    std::memcpy(digits, digit_pairs[year / 100].data(), 2);
    std::memcpy(digits + 2, digit_pairs[year % 100].data(), 2);
    std::memcpy(digits + 4, digit_pairs[static_cast<unsigned>(month_of(day))].data(), 2);
    std::memcpy(digits + 6, digit_pairs[static_cast<unsigned>(day_of(day))].data(), 2);
    sink.literal({digits, sizeof digits});
}

// "20270101T000000Z": seconds since 1970-01-01 00:00 UTC as a DATE-TIME in UTC.
template <class Sink>
void put_utc_time(Sink& sink, std::int64_t seconds) {
    const std::int64_t days = (seconds >= 0 ? seconds : seconds - 86399) / 86400;
    const auto in_day = static_cast<std::uint64_t>(seconds - days * 86400);
    // sys_days count from 1970-01-01, as the seconds do.
    put_date(sink, Date{std::chrono::sys_days{std::chrono::days{days}}});
    sink.literal("T");
    put_digits(sink, in_day / 3600, 2);
    put_digits(sink, in_day / 60 % 60, 2);
    put_digits(sink, in_day % 60, 2);
    sink.literal("Z");
}

// The same as strings, for the values made apart from a document (UIDs)
// and the tests: a TEXT value escaped, one line folded with its CR LF, the
// digits appended, a DATE, a DATE-TIME in UTC.
std::string escaped_text(std::string_view text);
std::string folded_line(std::string_view line);
void append_digits(std::string& text, std::uint64_t value, std::size_t width, int base = 10);
std::string date_value(const Date& date);
std::string utc_stamp(std::int64_t seconds);

}  // namespace moonleaf
