// Small pieces of Unicode text that several layers need: the control
// characters, and the UTF-8 form of a character.
#pragma once

#include <string>

namespace moonleaf {

// C0, DEL and C1: characters that print nothing and that a printer may take as
// a command.
constexpr bool is_control_character(char32_t code) { return code < 0x20 || (code >= 0x7F && code < 0xA0); }

// Appends the UTF-8 form of one Unicode character.
void append_utf8(std::string& text, char32_t character);

}  // namespace moonleaf
