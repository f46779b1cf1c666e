/*
 * Names characters as glyphs, and reads their outlines from the font in the order given while
 * widening one box over them all.
 */
#include "fonts/outline_glyphs.h"

#include <algorithm>

namespace moonleaf {

std::string glyph_name(char32_t character) {
    static constexpr char digits[] = "0123456789ABCDEF";
    const bool beyond_bmp = character > 0xFFFF;
    std::string name = beyond_bmp ? "u" : "uni";
    for (int shift = beyond_bmp ? 20 : 12; shift >= 0; shift -= 4) name.push_back(digits[(character >> shift) & 0xF]);
    return name;
}

OutlineSet outlines_of(const FontSource& font, std::u32string_view characters) {
    OutlineSet set;
    for (const char32_t character : characters) {
        set.outlines.push_back(font.outline(character));
        const int* b = set.outlines.back().box;
        // The set's box starts at zeros, so it holds the origin too: ink from 50 to 900 gives 0 to
        // 900.
        set.box[0] = std::min(set.box[0], b[0]);
        set.box[1] = std::min(set.box[1], b[1]);
        set.box[2] = std::max(set.box[2], b[2]);
        set.box[3] = std::max(set.box[3], b[3]);
    }
    return set;
}

}  // namespace moonleaf
