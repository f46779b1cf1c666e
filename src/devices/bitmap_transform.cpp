#include "devices/bitmap_transform.h"

#include <array>
#include <cstring>

#include "glyphs/glyph_table.h"

namespace moonleaf {

namespace {

// Where source pixel (i, j) goes: each output coordinate is a + b * i + c * j,
// with a counted in units of n - 1 (so 1 means "n - 1").
struct Axis {
    int far_end;  // 0 or 1: times (n - 1)
    int row_step;
    int column_step;
};

struct PixelMapping {
    Axis row;
    Axis column;
};

// Indexed by BitmapTransform; any other type copies (entry 0).
constexpr std::array<PixelMapping, 8> pixel_mappings{{
    {{0, 1, 0}, {0, 0, 1}},    // 0 copy:                r = i,         k = j
    {{1, 0, -1}, {0, 1, 0}},   // 1 quarter turn ccw:    r = n - 1 - j, k = i
    {{1, -1, 0}, {1, 0, -1}},  // 2 half turn:           r = n - 1 - i, k = n - 1 - j
    {{0, 0, 1}, {1, -1, 0}},   // 3 quarter turn cw:     r = j,         k = n - 1 - i
    {{0, 1, 0}, {1, 0, -1}},   // 4 left-right mirror:   r = i,         k = n - 1 - j
    {{0, 0, 1}, {0, 1, 0}},    // 5 transpose:           r = j,         k = i
    {{1, -1, 0}, {0, 0, 1}},   // 6 top-bottom mirror:   r = n - 1 - i, k = j
    {{1, 0, -1}, {1, -1, 0}},  // 7 anti-transpose:      r = n - 1 - j, k = n - 1 - i
}};

constexpr int apply(const Axis& axis, int n, int i, int j) {
    return axis.far_end * (n - 1) + axis.row_step * i + axis.column_step * j;
}

std::array<std::uint8_t, transform_scratch_bytes> transform_scratch{};

bool pixel(const std::uint8_t* bitmap, int n, int row, int column) {
    const int bit = row * n + column;
    return (bitmap[bit / 8] >> (7 - bit % 8)) & 1;
}

}  // namespace

const std::uint8_t* transform_bitmap(const std::uint8_t* source, int n, int type) {
    const PixelMapping& mapping =
        type >= 0 && type < static_cast<int>(pixel_mappings.size()) ? pixel_mappings[type] : pixel_mappings[copy_bitmap];
    std::memset(transform_scratch.data(), 0, static_cast<std::size_t>(n * n / 8));
    for (int i = 0; i < n; ++i) {
        for (int j = 0; j < n; ++j) {
            if (!pixel(source, n, i, j)) continue;
            const int bit = apply(mapping.row, n, i, j) * n + apply(mapping.column, n, i, j);
            transform_scratch[bit / 8] |= static_cast<std::uint8_t>(0x80 >> (bit % 8));
        }
    }
    return transform_scratch.data();
}

void rotate_all_glyphs() {
    for_each_glyph([](int, GlyphRecord& glyph) {
        const std::uint8_t* turned = transform_bitmap(glyph.bitmap.data(), 24, quarter_turn_counterclockwise);
        std::memcpy(glyph.bitmap.data(), turned, glyph.bitmap.size());
    });
}

}  // namespace moonleaf
