// The Chinese characters the program can write, with their GB 2312 and BIG-5
// codes. Made at compile time from the generated glyph list, the one place the
// glyph numbering is written; their bitmaps are in glyphs/glyph_bitmaps.h.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>

#include "glyphs/glyph_list.h"

namespace moonleaf {

inline constexpr int glyph_count = static_cast<int>(glyph_list.size());
inline constexpr int glyph_bitmap_bytes = 72;
static_assert(glyph_count < 256, "glyph numbers are single bytes");

using GlyphCode = std::array<std::uint8_t, 2>;  // lead byte first
// 24 rows of 3 bytes, top row first, bit 7 of a row's first byte the
// leftmost pixel, 1 = ink.
using GlyphBitmap = std::array<std::uint8_t, glyph_bitmap_bytes>;

struct GlyphRecord {
    char32_t character;    // the simplified form, which the GB code stands for
    char32_t traditional;  // the form the BIG-5 code stands for
    GlyphCode gb_code;     // EUC form
    GlyphCode big5_code;
};

// A zero-terminated sequence of glyph numbers 1..glyph_count.
using GlyphString = const std::uint8_t*;

namespace glyph_table_detail {

constexpr GlyphCode code_bytes(std::uint16_t code) {
    return {static_cast<std::uint8_t>(code >> 8), static_cast<std::uint8_t>(code & 0xFF)};
}

constexpr std::array<GlyphRecord, glyph_count + 1> build() {
    std::array<GlyphRecord, glyph_count + 1> table{};  // entry 0 stays blank: 0 ends a GlyphString
    for (std::size_t g = 1; g < table.size(); ++g) {
        const GlyphListEntry& entry = glyph_list[g - 1];
        table[g] = {entry.character, entry.traditional, code_bytes(entry.gb_code), code_bytes(entry.big5_code)};
    }
    return table;
}

}  // namespace glyph_table_detail

// Glyphs 1..glyph_count at their numbers; entry 0 is blank.
inline constexpr std::array<GlyphRecord, glyph_count + 1> glyph_table = glyph_table_detail::build();

// The number of the glyph that draws a character. Meant for constant
// expressions, where a character missing from the set fails to compile.
constexpr std::uint8_t glyph_number(char32_t character) {
    for (std::size_t g = 1; g < glyph_table.size(); ++g)
        if (glyph_table[g].character == character) return static_cast<std::uint8_t>(g);
    throw "character not in the glyph set";
}

// Calls visit(number, record) for each glyph in number order.
template <typename Visit>
void for_each_glyph(Visit visit) {
    for (std::size_t g = 1; g < glyph_table.size(); ++g) visit(static_cast<int>(g), glyph_table[g]);
}

}  // namespace moonleaf
