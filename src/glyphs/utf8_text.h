// Glyph strings as UTF-8, for terminals and files of today: each glyph gives
// the character it draws in simplified or in traditional form.
#pragma once

#include <string>

#include "glyphs/glyph_table.h"

namespace moonleaf {

enum class ChineseScript { simplified, traditional };

// Appends the UTF-8 form of one Unicode character.
void append_utf8(std::string& text, char32_t character);

// The characters of the glyphs in the script, in UTF-8.
std::string glyphs_to_utf8(GlyphString glyphs, ChineseScript script);

}  // namespace moonleaf
