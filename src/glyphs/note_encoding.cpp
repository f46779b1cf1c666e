/*
 * Turns a UTF-8 note into the output encoding, after any change to traditional characters. UTF-8
 * output returns early; the other encodings take the note one character at a time and look up each
 * one beyond ASCII through a single function pointer. HZ alone carries state between characters,
 * because its codes stand between an opening and a closing escape.
 */
#include "glyphs/note_encoding.h"

#include <cstddef>
#include <cstdint>
#include <optional>

#include "base/utf8.h"
#include "glyphs/chinese_codes.h"
#include "glyphs/traditional_text.h"

namespace moonleaf {

NoteEncoder::NoteEncoder(TextEncoding encoding, ChineseScript script, bool utf8_reader)
    : encoding_(encoding), script_(script), utf8_reader_(utf8_reader) {}

std::string NoteEncoder::text(std::string_view note) {
    const bool traditional = script_ == ChineseScript::traditional;
    if (encoding_ == TextEncoding::utf8 || (encoding_ == TextEncoding::ascii && utf8_reader_))
        return traditional ? traditional_note(note) : std::string(note);
    const std::string converted = traditional ? traditional_note(note) : std::string();
    // A view owns nothing, so the converted text has to stay in a named local for as long as the
    // loop reads it.
    const std::string_view utf8 = traditional ? std::string_view(converted) : note;
    const bool hz = encoding_ == TextEncoding::hz;
    // ASCII writes "?" for every character beyond it.
    const auto code_of = encoding_ == TextEncoding::big5                                  ? big5_code
                         : encoding_ == TextEncoding::gb || encoding_ == TextEncoding::hz ? gb2312_code
                                                                                          : nullptr;
    std::string text;
    bool in_codes = false;  // HZ: between "~{" and "~}"
    for (std::size_t at = 0; at < utf8.size();) {
        // The texts come from the resource files' reader, which writes valid
        // UTF-8 only; a byte that is not UTF-8 would be one "?".
        const Utf8Character decoded = decode_utf8(utf8, at);
        at += decoded.length;
        const bool ascii = decoded.valid && decoded.length == 1;
        const std::optional<GlyphCode> code =
            decoded.valid && !ascii && code_of ? code_of(decoded.code) : std::nullopt;
        // The switch comes before the character is written, so "~", "?" and plain ASCII all land
        // outside the codes. With 中 as D6 D0, "a中~" becomes "a~{VP~}~~": D6 and D0 lose their high
        // bits and give 56 50, "VP".
        if (hz && code.has_value() != in_codes) {
            text += code ? "~{" : "~}";
            in_codes = code.has_value();
        }
        if (ascii) {
            if (hz && decoded.code == '~') text += '~';
            text += static_cast<char>(decoded.code);
        } else if (!code) {
            text += '?';
        } else {
            const std::uint8_t kept_bits = hz ? 0x7F : 0xFF;  // HZ is GB without the high bits
            text += static_cast<char>((*code)[0] & kept_bits);
            text += static_cast<char>((*code)[1] & kept_bits);
        }
    }
    // A note that ends in a Chinese character has met nothing that closes its codes.
    if (in_codes) text += "~}";
    return text;
}

}  // namespace moonleaf
