/*
 * Places one badge glyph at the given corner, choosing it by the day's badge and its colour by the
 * holiday ink.
 */
#include "layouts/day_badge.h"

#include "glyphs/phrases.h"

namespace moonleaf {

void draw_day_badge(DrawingDevice& device, int x, int y, DayBadge badge, Ink holiday_ink) {
    if (badge == DayBadge::none) return;
    device.move_to(x, y);
    // Any badge but none and working_day ends in a day-off branch.
    if (badge == DayBadge::working_day) {
        device.show_glyphs(working_day_badge);
    } else if (holiday_ink == Ink::red) {
        device.show_red_glyphs(day_off_badge);
    } else {
        device.show_glyphs(day_off_badge);
    }
}

}  // namespace moonleaf
