// PLACEHOLDER: replaced by the real implementation in this session.
#include "layouts/desk_calendar.h"
namespace moonleaf {
void draw_desk_calendar(std::int16_t, std::int16_t) {}
void walk_desk_days(int, int, int) {}
void draw_day_panel(int, int, int) {}
void draw_desk_chinese(int, int) {}
}
