// The outline a Type 2 charstring draws, in font units, laid out as
// FreeType lays out an outline it loads unscaled and unhinted: points on
// the curve and cubic control points, contour by contour, each contour
// closed by its last point (a last point on its first is dropped), and
// fractions of a unit rounded as FreeType's CFF engine rounds them. A run
// of the same charstring through FreeType gives the same points.
#pragma once

#include <cstdint>
#include <string_view>
#include <vector>

#include "fonts/cff_table.h"

namespace moonleaf {

struct GlyphPoints {
    struct Point {
        std::int32_t x;
        std::int32_t y;
        bool on;  // on the curve; else a cubic control point
    };
    std::vector<Point> points;
    std::vector<int> contour_ends;  // the index of each contour's last point
};

// The charstring's outline, or false where it uses what this reader leaves
// to FreeType (arithmetic operators, an accented character made of two,
// argument counts the format does not allow, a path drawn before a move)
// or where it does not hold together (a subroutine missing, nested too
// deep, the charstring ending within a number or a hint mask).
bool type2_outline(std::string_view charstring, const CffSubrs& global, const CffSubrs* local, GlyphPoints& outline);

}  // namespace moonleaf
