// Small pieces of Unicode text that several layers need: the control
// characters, and the UTF-8 form of a character, written and read.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

namespace moonleaf {

// C0, DEL and C1: characters that print nothing and that a printer may take as
// a command.
constexpr bool is_control_character(char32_t code) { return code < 0x20 || (code >= 0x7F && code < 0xA0); }

// Appends the UTF-8 form of one Unicode character.
void append_utf8(std::string& text, char32_t character);

// One character read from UTF-8 text.
struct Utf8Character {
    char32_t code;    // the character; for a byte that is not UTF-8, the byte's value
    unsigned length;  // its bytes: 1 to 4, and 1 for a byte that is not UTF-8
    bool valid;       // a whole sequence of the shortest form naming a character
};

// The character that starts at text[at], for at < text.size(). A valid one is
// a whole sequence in its shortest form of a character up to U+10FFFF that is
// not a surrogate. Anything else (a continuation byte with no lead, a lead
// byte without all its continuation bytes, an overlong form, a surrogate, a
// code past U+10FFFF, the bytes F5 to FF) is one byte that is not UTF-8: the
// caller decides what it stands for (Latin-1 readers take its value) and reads
// on from the next byte. Inline, as the text calendars read their notes by
// it one character at a time.
constexpr Utf8Character decode_utf8(std::string_view text, std::size_t at) {
    const auto byte = [&](std::size_t i) { return static_cast<std::uint8_t>(text[at + i]); };
    const std::uint8_t lead = byte(0);
    if (lead < 0x80) return {lead, 1, true};
    const Utf8Character not_utf8{lead, 1, false};
    // C0 and C1 could only begin overlong forms of ASCII, F5 to F7 codes past U+10FFFF.
    unsigned length = 0;
    std::uint32_t code = 0;
    std::uint32_t least = 0;  // below it the form is overlong
    if (lead >= 0xC2 && lead <= 0xDF) {
        length = 2, code = lead & 0x1Fu, least = 0x80;
    } else if (lead >= 0xE0 && lead <= 0xEF) {
        length = 3, code = lead & 0x0Fu, least = 0x800;
    } else if (lead >= 0xF0 && lead <= 0xF4) {
        length = 4, code = lead & 0x07u, least = 0x10000;
    } else {
        return not_utf8;
    }
    if (text.size() - at < length) return not_utf8;
    for (unsigned i = 1; i < length; ++i) {
        if ((byte(i) & 0xC0u) != 0x80u) return not_utf8;
        code = code << 6 | (byte(i) & 0x3Fu);
    }
    if (code < least || code > 0x10FFFF || (code >= 0xD800 && code <= 0xDFFF)) return not_utf8;
    return {code, length, true};
}

// True when the text is UTF-8 throughout: every character valid as
// decode_utf8 reads it.
constexpr bool is_utf8(std::string_view text) {
    for (std::size_t at = 0; at < text.size();) {
        const Utf8Character c = decode_utf8(text, at);
        if (!c.valid) return false;
        at += c.length;
    }
    return true;
}

}  // namespace moonleaf
