/*
 * Looks up glyph numbers one by one until the zero that ends them.
 */
#include "glyphs/chinese_script.h"

namespace moonleaf {

std::u32string glyph_characters(GlyphString glyphs, ChineseScript script) {
    std::u32string text;
    for (GlyphString g = glyphs; g != nullptr && *g != 0; ++g) text.push_back(glyph_character(*g, script));
    return text;
}

}  // namespace moonleaf
