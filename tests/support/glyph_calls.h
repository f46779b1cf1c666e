// How the PostScript device writes a phrase of glyphs: one call a glyph,
// "z" and its code in two hex digits, each followed by a blank.
#pragma once

#include <string>

#include "glyphs/glyph_table.h"

namespace moonleaf::testing {

std::string glyph_calls(GlyphString glyphs);

}  // namespace moonleaf::testing
