/*
 * Walks a glyph string to its terminating zero, appending each glyph's character as UTF-8.
 */
#include "glyphs/utf8_text.h"

#include "base/utf8.h"

namespace moonleaf {

std::string glyphs_to_utf8(GlyphString glyphs, ChineseScript script) {
    std::string text;
    for (GlyphString g = glyphs; *g != 0; ++g) append_utf8(text, glyph_character(*g, script));
    return text;
}

}  // namespace moonleaf
