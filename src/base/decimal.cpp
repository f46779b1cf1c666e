#include "base/decimal.h"

namespace moonleaf {
namespace {

bool is_space(char c) { return c == ' ' || (c >= '\t' && c <= '\r'); }

}  // namespace

DecimalText scan_decimal(const char* text) {
    const char* p = text;
    while (is_space(*p)) ++p;
    bool negative = false;
    if (*p == '+' || *p == '-') {
        negative = *p == '-';
        ++p;
    }
    DecimalText result;
    if (*p < '0' || *p > '9') {
        result.whole = false;
        return result;
    }
    // Accumulate modulo 2^16, which gives the 16-bit value of any number of
    // digits; the magnitude, held back at the first value past the range,
    // tells whether the number fits.
    constexpr std::uint32_t past_range = 32769;
    std::uint16_t value = 0;
    std::uint32_t magnitude = 0;
    for (; *p >= '0' && *p <= '9'; ++p) {
        const unsigned digit = static_cast<unsigned>(*p - '0');
        value = static_cast<std::uint16_t>(value * 10u + digit);
        if (magnitude < past_range) magnitude = magnitude * 10u + digit;
    }
    if (negative) value = static_cast<std::uint16_t>(0u - value);
    result.value = static_cast<std::int16_t>(value);
    result.fits = magnitude <= (negative ? 32768u : 32767u);
    while (is_space(*p)) ++p;
    result.whole = *p == '\0';
    return result;
}

const char* decimal_problem(const DecimalText& read) {
    if (!read.whole) return "is not a number";
    if (!read.fits) return "does not fit 16 bits";
    return nullptr;
}

std::optional<std::int16_t> read_decimal(const char* text) { return scan_decimal(text).value; }

}  // namespace moonleaf
