/*
 * Shifts the generated list up by one at compile time, so that glyph 1, at list entry 0, is found
 * at index 1.
 */
#include "glyphs/glyph_bitmaps.h"

#include <cstddef>

#include "glyphs/glyph_bitmap_list.h"

namespace moonleaf {

static_assert(glyph_bitmap_list.size() == glyph_list.size(), "a bitmap for each glyph of the list");

namespace {

constexpr std::array<GlyphBitmap, glyph_count + 1> numbered_bitmaps() {
    std::array<GlyphBitmap, glyph_count + 1> table{};  // entry 0 stays blank, as glyph_table's
    for (std::size_t g = 1; g < table.size(); ++g) table[g] = glyph_bitmap_list[g - 1];
    return table;
}

}  // namespace

// Constant-initialised, so other units' static initialisers can already read it.
constinit const std::array<GlyphBitmap, glyph_count + 1> glyph_bitmaps = numbered_bitmaps();

}  // namespace moonleaf
