// The fixed Chinese phrases, as GlyphStrings.
#pragma once

#include <array>

#include "glyphs/glyph_table.h"

namespace moonleaf {

extern const GlyphString blank_mark;  // ideographic space
extern const GlyphString year_mark;   // 年
extern const GlyphString leap_mark;   // 闰
extern const GlyphString day_off_badge;      // 休: an official day off
extern const GlyphString working_day_badge;  // 班: an official working day
extern const std::array<GlyphString, 13> lunar_month_names;  // 0: 月 alone
extern const std::array<GlyphString, 31> lunar_day_names;    // 0: 日 alone
extern const std::array<GlyphString, 25> term_names;         // 0: empty
extern const std::array<GlyphString, 10> stem_names;
extern const std::array<GlyphString, 12> branch_names;

}  // namespace moonleaf
