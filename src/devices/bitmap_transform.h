// The eight orientations of a square one-bit bitmap, pixels packed row after
// row, bit 7 of the first byte the top-left pixel. Usable at compile time, so
// turned glyph tables can be built then.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>

namespace moonleaf {

// Any other value copies.
enum BitmapTransform : int {
    copy_bitmap = 0,
    quarter_turn_counterclockwise = 1,
    half_turn = 2,
    quarter_turn_clockwise = 3,
    mirror_left_right = 4,
    transpose = 5,
    mirror_top_bottom = 6,
    antitranspose = 7,
};

namespace bitmap_transform_detail {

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

// Indexed by BitmapTransform.
inline constexpr std::array<PixelMapping, 8> pixel_mappings{{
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

// The side of a square bitmap of that many bytes; 0 if there is none.
constexpr int side_of(std::size_t bytes) {
    for (int n = 1; n * n <= static_cast<int>(bytes * 8); ++n)
        if (static_cast<std::size_t>(n * n) == bytes * 8) return n;
    return 0;
}

}  // namespace bitmap_transform_detail

// The transformed bitmap; the source is left as it is.
template <std::size_t Bytes>
constexpr std::array<std::uint8_t, Bytes> transform_bitmap(const std::array<std::uint8_t, Bytes>& source, int type) {
    using namespace bitmap_transform_detail;
    constexpr int n = side_of(Bytes);
    static_assert(n != 0, "a square bitmap");
    const PixelMapping& mapping =
        type >= 0 && type < static_cast<int>(pixel_mappings.size()) ? pixel_mappings[type] : pixel_mappings[copy_bitmap];
    std::array<std::uint8_t, Bytes> out{};
    for (int i = 0; i < n; ++i) {
        for (int j = 0; j < n; ++j) {
            const int from = i * n + j;
            if (((source[from / 8] >> (7 - from % 8)) & 1) == 0) continue;
            const int to = apply(mapping.row, n, i, j) * n + apply(mapping.column, n, i, j);
            out[to / 8] |= static_cast<std::uint8_t>(0x80 >> (to % 8));
        }
    }
    return out;
}

}  // namespace moonleaf
