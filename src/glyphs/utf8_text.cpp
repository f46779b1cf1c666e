/*
 * Turns glyph numbers into UTF-8 by looking each one up in glyph_table, up to the zero that ends
 * the string.
 */
#include "glyphs/utf8_text.h"

#include "base/utf8.h"

namespace moonleaf {

std::string glyphs_to_utf8(GlyphString glyphs, ChineseScript script) {
    std::string text;
    for (GlyphString g = glyphs; *g != 0; ++g) {
        const GlyphRecord& glyph = glyph_table[*g];
        append_utf8(text, script == ChineseScript::traditional ? glyph.traditional : glyph.character);
    }
    return text;
}

}  // namespace moonleaf
