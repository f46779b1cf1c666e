// Desk calendars: one landscape page per week, or the two portrait pages per
// week (Monday to Wednesday, Thursday to Sunday), for a year or one month.
#pragma once

#include "base/output_form.h"
#include "devices/drawing_device.h"
#include "layouts/page_context.h"
#include "model/day.h"
#include "model/day_span.h"

namespace moonleaf {

// The desk pages of the desk mode for the days the driver built: a year's,
// or one month's of it (its days and weeks still counted from 1 January).
void draw_desk_calendar(DrawingDevice& device, const PageContext& page, DeskMode mode, const DaySpan& days);

// The Chinese text of a day's panel, from (x, y), and the times of its sky
// when they are asked for.
void draw_desk_chinese(DrawingDevice& device, const PageContext& page, int x, int y, const Day& day);

}  // namespace moonleaf
