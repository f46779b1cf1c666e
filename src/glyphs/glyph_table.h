// The 67 Chinese characters the program can write: GB 2312 and BIG-5 codes and
// a 24 x 24 one-bit bitmap each (24 rows of 3 bytes, top row first, bit 7 of
// the first byte the leftmost pixel).
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>

namespace moonleaf {

inline constexpr int glyph_count = 67;
inline constexpr int glyph_bitmap_bytes = 72;

struct GlyphRecord {
    std::array<std::uint8_t, 2> gb_code;    // EUC form, lead byte first
    std::array<std::uint8_t, 2> big5_code;  // lead byte first
    std::array<std::uint8_t, glyph_bitmap_bytes> bitmap;
};

// A zero-terminated sequence of glyph numbers 1..67.
using GlyphString = const std::uint8_t*;

// Glyphs 1..67 at indices 1..67; index 0 is unused and index 68 is the end
// record (first GB byte 0). Changed only once before any output: HZ runs clear
// bit 7 of the GB codes, landscape PCL runs turn the bitmaps.
extern std::array<GlyphRecord, glyph_count + 2> glyph_table;

// The built-in bitmaps (generated), indexed by glyph number - 1.
extern const std::array<std::array<std::uint8_t, glyph_bitmap_bytes>, glyph_count> glyph_bitmaps;

// Calls visit(number, record) for glyph 1 onwards, up to the end record. The
// walk stops at the first GB byte 0, as every consumer of the table expects.
template <typename Visit>
void for_each_glyph(Visit visit) {
    for (std::size_t g = 1; g < glyph_table.size() && glyph_table[g].gb_code[0] != 0; ++g) {
        visit(static_cast<int>(g), glyph_table[g]);
    }
}

// Puts the built-in codes and bitmaps back (tests change the table).
void reset_glyph_table();

}  // namespace moonleaf
