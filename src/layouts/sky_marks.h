// The sky on the pages: under a day's Chinese, the minute its solar term
// begins, and the mark of a phase of the Moon with its minute: ● the new
// moon, ◐ the first quarter, ○ the full moon, ◑ the last quarter (black is
// the Moon's dark side). The marks are drawn with the devices' boxes, row by
// row, so that every device draws the same figure.
#pragma once

#include "base/date.h"
#include "devices/drawing_device.h"
#include "sky/day_sky.h"

namespace moonleaf {

// The side of a phase mark, in dots.
inline constexpr int phase_mark_size = 24;

// The mark of a phase with its lower-left corner at (x, y).
void draw_phase_mark(DrawingDevice& device, int x, int y, sky::MoonPhase phase);

// The day's term time, then its phase mark and time, along the baseline from x.
void draw_sky_line(DrawingDevice& device, int x, int baseline, const sky::DaySky& sky, const Date& day);

}  // namespace moonleaf
