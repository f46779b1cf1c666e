// PLACEHOLDER: replaced by the real implementation in this session.
#include "glyphs/phrases.h"
namespace moonleaf {
namespace { const std::uint8_t empty[1] = {0}; }
const GlyphString blank_mark = empty;
const GlyphString year_mark = empty;
const GlyphString leap_mark = empty;
const std::array<GlyphString, 13> lunar_month_names{};
const std::array<GlyphString, 31> lunar_day_names{};
const std::array<GlyphString, 25> term_names{};
const std::array<GlyphString, 10> stem_names{};
const std::array<GlyphString, 12> branch_names{};
}
