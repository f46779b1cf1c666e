#pragma once

#include <cstdint>

namespace moonleaf {

// The eight orientations of a square one-bit bitmap; any other value copies.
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

inline constexpr int transform_scratch_bytes = 300;  // a bitmap of side 48 at most

// Writes the transformed bitmap of side n (a multiple of 8) into one scratch
// buffer that the next call overwrites, and returns it.
const std::uint8_t* transform_bitmap(const std::uint8_t* source, int n, int type);

// Turns every glyph of the glyph table a quarter turn counterclockwise.
void rotate_all_glyphs();

}  // namespace moonleaf
