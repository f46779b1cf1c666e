// Desk calendars: one landscape page per week, or the two portrait pages per
// week (Monday to Wednesday, Thursday to Sunday), for a year or one month.
#pragma once

#include <cstdint>

namespace moonleaf {

void draw_desk_calendar(std::int16_t year, std::int16_t month);
void walk_desk_days(int month, int first, int last);
void draw_day_panel(int month, int day, int d);
void draw_desk_chinese(int x, int y);

}  // namespace moonleaf
