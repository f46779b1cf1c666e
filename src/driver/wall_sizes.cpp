#include "driver/wall_sizes.h"

#include <algorithm>

#include "style/cell_layout.h"

namespace moonleaf {
namespace {

constexpr int a4_short_side = 2480;  // dots
constexpr int note_points = 9;
constexpr int glyph_dots = 48;
// Right of the widest day number (25 points bold from 12 dots: 128 dots), so
// that four characters (闰十一月) of 68 dots still end inside the cell.
constexpr int lunar_dx = 140;
constexpr int lunar_clearance = 16;  // dots from the lunar text's top to the cell above

// A size for A4 in proportion to the short side of the run's sheet, rounded.
std::int16_t on_sheet(int a4_size, const RunSettings& s) {
    const int short_side = std::min(s.sheet.width, s.sheet.length);
    return static_cast<std::int16_t>((a4_size * short_side + a4_short_side / 2) / a4_short_side);
}

}  // namespace

bool wall_sizes_apply(PageStyle style, bool font) {
    return style == PageStyle::wall || (style == PageStyle::automatic && font);
}

void apply_wall_sizes(RunSettings& s, std::span<std::int16_t RunSettings::* const> keys_given) {
    auto given = [&keys_given](std::int16_t RunSettings::* field) {
        return std::ranges::find(keys_given, field) != keys_given.end();
    };
    s.wall_pages = true;
    s.note_size = on_sheet(note_points, s);
    if (!given(&RunSettings::glyph_size) && s.desk == DeskMode::none) s.glyph_size = on_sheet(glyph_dots, s);
    if (!given(&RunSettings::chinese_dx)) s.chinese_dx = lunar_dx;
    if (!given(&RunSettings::chinese_dy)) {
        const int highest = month_page_cell_size.height - s.glyph_size - lunar_clearance;
        s.chinese_dy = static_cast<std::int16_t>(std::min<int>(s.date_dy, highest));
    }
}

}  // namespace moonleaf
