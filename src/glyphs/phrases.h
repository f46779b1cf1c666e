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
extern const GlyphString long_month_mark;    // 大: a lunar month of 30 days
extern const GlyphString short_month_mark;   // 小: a lunar month of 29 days
extern const std::array<GlyphString, 13> lunar_month_names;  // 0: 月 alone
extern const std::array<GlyphString, 31> lunar_day_names;    // 0: 日 alone
extern const std::array<GlyphString, 25> term_names;         // 0: empty
extern const std::array<GlyphString, 10> stem_names;
extern const std::array<GlyphString, 12> branch_names;

// 大 or 小 for a lunar month of 30 or 29 days, written after its name: 八月大.
inline GlyphString month_length_mark(int days) { return days == 30 ? long_month_mark : short_month_mark; }

}  // namespace moonleaf
