// The two scripts Chinese is written in, and the character of a glyph in
// each: the glyph table holds a simplified form and the traditional form
// that its BIG-5 code stands for (the same character where the two agree).
#pragma once

#include <cstdint>
#include <string>

#include "base/output_form.h"
#include "glyphs/glyph_table.h"

namespace moonleaf {

// The character glyph g (1..glyph_count) stands for in the script.
constexpr char32_t glyph_character(std::uint8_t g, ChineseScript script) {
    return script == ChineseScript::traditional ? glyph_table[g].traditional : glyph_table[g].character;
}

// The characters of the glyphs in the script; none for a null string.
std::u32string glyph_characters(GlyphString glyphs, ChineseScript script);

}  // namespace moonleaf
