// What each byte of a text is inside a string of a page description, whose
// strings PostScript and PDF write alike: in parentheses, a backslash or a
// parenthesis escaped with a backslash, and a printer control (which a day
// note may hold) printed as a blank.
#pragma once

#include <array>
#include <cstdint>

#include "devices/printer_control.h"

namespace moonleaf {

enum class StringByte : std::uint8_t { plain, escaped, control };

// Looked up once a byte, so that runs of plain bytes go out whole.
inline constexpr std::array<StringByte, 256> string_bytes = [] {
    std::array<StringByte, 256> table{};
    for (int b = 0; b < 256; ++b) {
        const auto byte = static_cast<unsigned char>(b);
        table[byte] = byte == '\\' || byte == '(' || byte == ')' ? StringByte::escaped
                      : is_printer_control(byte)                 ? StringByte::control
                                                                 : StringByte::plain;
    }
    return table;
}();

constexpr StringByte string_byte(char c) { return string_bytes[static_cast<unsigned char>(c)]; }

}  // namespace moonleaf
