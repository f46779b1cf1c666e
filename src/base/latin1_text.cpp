/*
 * Reads bytes that may mix UTF-8 and Latin-1 one character at a time through decode, which the
 * three public functions share. Each loop takes decode's length off the front, and since that is
 * at least 1, the loop ends. They differ in what they build: Latin-1 bytes, UTF-8 or code points.
 */
#include "base/latin1_text.h"

#include <cstdint>

#include "base/utf8.h"

namespace moonleaf {
namespace {

struct Decoded {
    std::uint32_t code;
    std::size_t length;
};

// The character that starts at bytes[0]: a whole valid UTF-8 sequence (no
// overlong forms, no surrogates, nothing past U+10FFFF), else the byte itself.
Decoded decode(std::string_view bytes) {
    // bytes must not be empty. The cast keeps values from 0x80 up from turning negative where char
    // is signed.
    const auto byte = [&](std::size_t i) { return static_cast<std::uint8_t>(bytes[i]); };
    const std::uint8_t lead = byte(0);
    const Decoded as_latin1{lead, 1};
    std::size_t length = 0;
    std::uint32_t code = 0;
    std::uint32_t least = 0;
    // 0xC0, 0xC1 and anything past 0xF4 start no valid sequence.
    if (lead >= 0xC2 && lead <= 0xDF) {
        length = 2, code = lead & 0x1Fu, least = 0x80;
    } else if (lead >= 0xE0 && lead <= 0xEF) {
        length = 3, code = lead & 0x0Fu, least = 0x800;
    } else if (lead >= 0xF0 && lead <= 0xF4) {
        length = 4, code = lead & 0x07u, least = 0x10000;
    } else {
        return as_latin1;
    }
    if (bytes.size() < length) return as_latin1;
    for (std::size_t i = 1; i < length; ++i) {
        if ((byte(i) & 0xC0u) != 0x80u) return as_latin1;
        // C3 A9 starts with 3, then 3 << 6 | 0x29 gives 0xE9.
        code = code << 6 | (byte(i) & 0x3Fu);
    }
    // E0 80 80 decodes to 0, below 0x800, so E0 counts as a Latin-1 byte and the next call starts
    // at the first 80.
    if (code < least || code > 0x10FFFF || (code >= 0xD800 && code <= 0xDFFF)) return as_latin1;
    return {code, length};
}

}  // namespace

Latin1Text latin1_from_utf8(std::string_view bytes, std::size_t limit) {
    Latin1Text result;
    while (!bytes.empty() && result.text.size() < limit) {
        const Decoded c = decode(bytes);
        bytes.remove_prefix(c.length);
        if (c.code > 0xFF) {
            result.text.push_back('?');
            result.replaced = true;
        } else if (c.code >= 0x80 && is_control_character(c.code)) {
            result.text.push_back(' ');  // C1 controls print nothing useful; the devices blank the rest
        } else {
            // C0 controls and DEL pass through here, unlike in the two functions below.
            result.text.push_back(static_cast<char>(c.code));
        }
    }
    return result;
}

std::string utf8_from_mixed(std::string_view bytes) {
    std::string text;
    while (!bytes.empty()) {
        const Decoded c = decode(bytes);
        if (is_control_character(c.code)) {
            text.push_back(' ');
        } else if (c.length > 1) {
            text.append(bytes.substr(0, c.length));
        } else {
            // The lone byte E9 becomes C3 A9.
            append_utf8(text, c.code);  // ASCII, or a Latin-1 byte
        }
        bytes.remove_prefix(c.length);
    }
    return text;
}

std::u32string characters_from_mixed(std::string_view bytes, std::size_t limit) {
    std::u32string result;
    while (!bytes.empty() && result.size() < limit) {
        const Decoded c = decode(bytes);
        bytes.remove_prefix(c.length);
        result.push_back(is_control_character(c.code) ? U' ' : static_cast<char32_t>(c.code));
    }
    return result;
}

}  // namespace moonleaf
