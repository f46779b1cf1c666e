#include "layouts/day_badge.h"

#include "glyphs/phrases.h"

namespace moonleaf {

void draw_day_badge(DrawingDevice& device, int x, int y, DayBadge badge) {
    if (badge == DayBadge::none) return;
    device.move_to(x, y);
    device.show_glyphs(badge == DayBadge::day_off ? day_off_badge : working_day_badge);
}

}  // namespace moonleaf
