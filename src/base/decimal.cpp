#include "base/decimal.h"

namespace moonleaf {

std::optional<std::int16_t> read_decimal(const char* text) {
    const char* p = text;
    while (*p == ' ' || (*p >= '\t' && *p <= '\r')) ++p;
    bool negative = false;
    if (*p == '+' || *p == '-') {
        negative = *p == '-';
        ++p;
    }
    if (*p < '0' || *p > '9') return std::nullopt;
    // Accumulate modulo 2^16, which gives the 16-bit value of any number of digits.
    std::uint16_t value = 0;
    for (; *p >= '0' && *p <= '9'; ++p) value = static_cast<std::uint16_t>(value * 10u + static_cast<unsigned>(*p - '0'));
    if (negative) value = static_cast<std::uint16_t>(0u - value);
    return static_cast<std::int16_t>(value);
}

std::int16_t decimal_or_zero(const char* text) { return read_decimal(text).value_or(0); }

}  // namespace moonleaf
