// What the page devices that define a font's characters as Type 3 fonts of
// curves (PostScript and PDF) share: each character a glyph named uniXXXX,
// so that text extraction and a printer's glyph cache see ordinary fonts, and
// the outlines of a font's characters with the box of all their ink.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "fonts/font_source.h"

namespace moonleaf {

// "uni4E00", or "u020000" beyond the Basic Multilingual Plane.
std::string glyph_name(char32_t character);

struct OutlineSet {
    std::vector<CharacterOutline> outlines;  // by the characters' order
    int box[4] = {0, 0, 0, 0};                // left, bottom, right, top
};
OutlineSet outlines_of(const FontSource& font, std::u32string_view characters);

}  // namespace moonleaf
