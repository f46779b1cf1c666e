#pragma once

#include <cstdint>
#include <optional>

namespace moonleaf {

// Reads a decimal integer the way the options and resource keys take their
// numbers: leading white space skipped, an optional sign, then the digits up to
// the first other character. Returns nothing when no digit follows. The value
// wraps into 16 bits, as it is stored in a 16-bit field.
std::optional<std::int16_t> read_decimal(const char* text);

// As read_decimal, with 0 for a text without digits.
std::int16_t decimal_or_zero(const char* text);

}  // namespace moonleaf
