// PLACEHOLDER: replaced by the real implementation in this session.
#include "glyphs/glyph_table.h"
namespace moonleaf {
std::array<GlyphRecord, glyph_count + 2> glyph_table{};
const std::array<std::array<std::uint8_t, glyph_bitmap_bytes>, glyph_count> glyph_bitmaps{};
void reset_glyph_table() {}
}
