#pragma once

#include <array>
#include <cstddef>
#include <string_view>

#include "base/output_form.h"
#include "glyphs/glyph_table.h"

namespace moonleaf {

// The codes a glyph has in the code pages of the text encodings.
enum class GlyphCodes { gb, hz, big5 };

// BIG-5 text writes BIG-5 codes, HZ the GB codes as 7-bit pairs (the "~{"
// "~}" around them are the text calendar's), GB and the pages GB codes;
// UTF-8 writes characters, not codes (glyphs/utf8_text.h).
constexpr GlyphCodes glyph_codes_of(TextEncoding encoding) {
    switch (encoding) {
    case TextEncoding::big5: return GlyphCodes::big5;
    case TextEncoding::hz: return GlyphCodes::hz;
    default: return GlyphCodes::gb;
    }
}

// The codes of up to nine glyphs, zero-terminated; a value, so it stays as
// it is whatever is converted next.
class GlyphText {
public:
    static constexpr std::size_t max_glyphs = 9;  // the longest phrase has three

    constexpr const char* c_str() const { return bytes_.data(); }
    constexpr std::string_view view() const { return {bytes_.data(), size_}; }

    // False, and the text left as it is, once it holds max_glyphs glyphs.
    constexpr bool append(GlyphCode code) {
        if (size_ + 2 >= bytes_.size()) return false;
        bytes_[size_++] = static_cast<char>(code[0]);
        bytes_[size_++] = static_cast<char>(code[1]);
        return true;
    }

private:
    std::array<char, 2 * max_glyphs + 1> bytes_{};
    std::size_t size_ = 0;
};

// The glyphs' codes in an encoding; a string of more than nine glyphs is cut
// at nine.
GlyphText glyphs_to_text(GlyphString glyphs, GlyphCodes codes);

}  // namespace moonleaf
