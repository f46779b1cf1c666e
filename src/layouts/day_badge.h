// The badge a Chinese calendar gives a day of the official holiday
// arrangement in its cell's corner: 休 on a day off, 班 on a weekend day
// made a working day. A festival's holiday has none.
#pragma once

#include "devices/drawing_device.h"
#include "notes/day_notes.h"

namespace moonleaf {

// The badge's glyph, its square's lower-left corner at (x, y); nothing for a
// day without one. On a page whose holidays are red, 休 is red, as the days
// off are; 班 stays black, as the working day's number does.
void draw_day_badge(DrawingDevice& device, int x, int y, DayBadge badge, Ink holiday_ink);

}  // namespace moonleaf
