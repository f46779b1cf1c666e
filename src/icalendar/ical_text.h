// The text of an iCalendar document: escaped values, content lines folded for
// the clients that read them, dates and UTC time stamps.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include "base/date.h"

namespace moonleaf {

// The longest physical line, in octets, without its CR LF.
inline constexpr std::size_t folded_line_octets = 75;

// A TEXT value: a backslash, a semicolon and a comma get a backslash before
// them, a line feed becomes "\n".
std::string escaped_text(std::string_view text);

// One content line as it goes out: cut into physical lines of at most
// folded_line_octets octets, each ending in CR LF, every one after the first
// starting with the space that marks it as a continuation. A cut never falls
// inside a UTF-8 character; a byte that is not UTF-8 is a character of its own.
std::string folded_line(std::string_view line);

// Appends the digits of value in the base, with zeros in front up to width.
void append_digits(std::string& text, std::uint64_t value, std::size_t width, int base = 10);

// "20270505", as DATE values write a day.
std::string date_value(const Date& date);

// "20270101T000000Z": seconds since 1970-01-01 00:00 UTC as a DATE-TIME in UTC.
std::string utc_stamp(std::int64_t seconds);

}  // namespace moonleaf
