// The 24 x 24 one-bit bitmaps of the built-in glyphs, for the devices that
// draw them. Kept in one unit: the generated list of them is some 1,900 lines,
// which only a unit that needs them as constants reads (the PCL device makes
// its rasters of them at compile time).
#pragma once

#include <array>

#include "glyphs/glyph_table.h"

namespace moonleaf {

// Glyphs 1..glyph_count at their numbers; entry 0 is blank.
extern const std::array<GlyphBitmap, glyph_count + 1> glyph_bitmaps;

}  // namespace moonleaf
