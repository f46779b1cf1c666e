// Glyph strings as UTF-8, for terminals and files of today: each glyph gives
// the character it draws in simplified or in traditional form.
#pragma once

#include <string>

#include "glyphs/chinese_script.h"
#include "glyphs/glyph_table.h"

namespace moonleaf {

// The characters of the glyphs in the script, in UTF-8.
std::string glyphs_to_utf8(GlyphString glyphs, ChineseScript script);

}  // namespace moonleaf
