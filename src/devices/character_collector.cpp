/*
 * Gathers the characters of glyph strings and font texts in one string, repeats included, and
 * sorts them out only when asked.
 */
#include "devices/character_collector.h"

#include <algorithm>

namespace moonleaf {

void CharacterCollector::show_glyphs(GlyphString glyphs, ChineseScript script) {
    seen_.append(glyph_characters(glyphs, script));
}

void CharacterCollector::draw_font_text(int x, int y, int, Ink, std::u32string_view text) {
    seen_.append(text);
    set_current_point(x, y);
}

// Works on a copy, so collecting can go on afterwards; unique needs the sort first.
std::u32string CharacterCollector::characters() const {
    std::u32string sorted = seen_;
    std::sort(sorted.begin(), sorted.end());
    sorted.erase(std::unique(sorted.begin(), sorted.end()), sorted.end());
    return sorted;
}

}  // namespace moonleaf
