#pragma once

#include <cstdint>
#include <optional>
#include <string_view>

namespace moonleaf {

// A decimal digit, whatever the locale says.
constexpr bool is_digit(char c) { return c >= '0' && c <= '9'; }

// One or more decimal digits and nothing else.
constexpr bool all_digits(std::string_view text) {
    if (text.empty()) return false;
    for (const char c : text)
        if (!is_digit(c)) return false;
    return true;
}

// A decimal integer as the options and resource keys read it, and what the
// reading met on the way, so that callers can warn about a changed value.
struct DecimalText {
    std::optional<std::int16_t> value;  // nothing when no digit follows the sign
    bool fits = true;                   // the number written lies in -32768..32767
    bool whole = true;                  // only white space follows the digits
};

// Reads a decimal integer: leading white space skipped, an optional sign, then
// the digits up to the first other character. The value wraps into 16 bits, as
// it is stored in a 16-bit field.
DecimalText scan_decimal(const char* text);

// What is wrong with the text read, for a warning ("is not a number", "does
// not fit 16 bits"), or null for a whole number that fits.
const char* decimal_problem(const DecimalText& read);

// The value of scan_decimal alone.
std::optional<std::int16_t> read_decimal(const char* text);

}  // namespace moonleaf
