// A character of a font as the devices draw it. Coordinates of an outline
// are in units of 1/1000 of the em, from the character's origin on the
// baseline, y upwards.
#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

namespace moonleaf {

struct OutlinePoint {
    int x;
    int y;
};

// One piece of a path: a move starts a closed contour, a line or a cubic
// curve (two control points, then the end) continues it.
struct OutlineStep {
    enum class Kind : std::uint8_t { move, line, curve } kind;
    OutlinePoint points[3];  // a move or a line uses the first
};

struct CharacterOutline {
    int advance = 1000;  // the width the character takes on its line
    // The box of the ink, for a device's glyph cache: left, bottom, right, top.
    int box[4] = {0, 0, 0, 0};
    std::vector<OutlineStep> steps;
};

// The dots of a character at a size: width x height pixels, rows of
// (width + 7) / 8 bytes, top row first, bit 7 the leftmost pixel, 1 = ink.
// left and top place the top-left pixel from the origin on the baseline
// (top counts upwards); advance is the pen's move, all in dots. A character
// without ink has no dots.
struct CharacterRaster {
    int width = 0;
    int height = 0;
    int left = 0;
    int top = 0;
    int advance = 0;
    std::vector<std::uint8_t> bits;
    int row_bytes() const { return (width + 7) / 8; }
    bool ink(int row, int column) const {
        return (bits[static_cast<std::size_t>(row * row_bytes() + column / 8)] >> (7 - column % 8)) & 1;
    }
};

}  // namespace moonleaf
