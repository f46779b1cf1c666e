// The month page: a 7 x 6 grid of day cells under the title and the weekday
// heads, with the small calendars of the neighbouring months.
#pragma once

#include <cstdint>

#include "calendar/day_info.h"
#include "devices/drawing_device.h"

namespace moonleaf {

// One landscape page for the month.
void print_month_page(DrawingDevice& device, std::int16_t year, std::int16_t month);

// The heading, then every cell of the month drawn at the device's origin and
// cell size (also used by the year page).
void draw_month_cells(DrawingDevice& device, std::int16_t year, std::int16_t month);

void draw_small_month(DrawingDevice& device, int slot, std::int16_t year, std::int16_t month);
void draw_month_heading(DrawingDevice& device, std::int16_t year, std::int16_t month);
// The day number of a cell, outlined on a holiday, and its note; a cell with
// day 0 is shaded, unless it holds a small calendar.
void draw_date_cell(DrawingDevice& device, int row, int column, int month, int day);
// The lunar text of a cell's day.
void draw_cell_chinese(DrawingDevice& device, int row, int column, const DayInfo& day);

}  // namespace moonleaf
