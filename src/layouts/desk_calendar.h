// Desk calendars: one landscape page per week, or the two portrait pages per
// week (Monday to Wednesday, Thursday to Sunday), for a year or one month.
#pragma once

#include <cstdint>

#include "base/output_form.h"
#include "notes/day_notes.h"
#include "devices/drawing_device.h"
#include "layouts/page_context.h"
#include "layouts/page_layout.h"
#include "model/day.h"

namespace moonleaf {

// The desk pages of the desk mode for the year, or for one month of it when
// month is not 0.
void draw_desk_calendar(DrawingDevice& device, const PageContext& page, const PageLayout& layout, DeskMode mode,
                        const DayNotes& notes, std::int16_t year, std::int16_t month);

// The Chinese text of a day's panel, from (x, y), and the times of its sky
// when they are asked for.
void draw_desk_chinese(DrawingDevice& device, const PageContext& page, int x, int y, const Day& day);

}  // namespace moonleaf
