#pragma once

#include <cstdio>

#include "glyphs/glyph_table.h"

namespace moonleaf {

// 0: GB codes, 1: BIG-5 codes.
extern int encoding_column;

// Fixes the encoding for the run from settings.output_mode: BIG-5 selects the
// second code column, HZ clears bit 7 of every GB code.
void select_text_encoding();

// The codes of the glyphs in the selected column, zero-terminated, in one
// buffer that the next call overwrites.
const char* glyphs_to_text(GlyphString glyphs);

// Converts the glyphs and writes them at once through format (one %s), before
// the next conversion can overwrite the buffer.
void write_glyph_text(std::FILE* out, const char* format, GlyphString glyphs);

}  // namespace moonleaf
