#pragma once

#include "calendar/lunar_marks.h"
#include "devices/drawing_device.h"

namespace moonleaf {

// Shows the phrases of a day's lunar marks from the device's current point: a month
// name after 闰 for a leap month, a day name, a solar term. Ba Zi marks have
// no phrase on the pages. Drawn from a font, the characters are those of the
// script. Given the days of the month (29 or 30), a month's name is followed
// by its length, 小 or 大; 0 shows the name alone.
void show_lunar_marks(DrawingDevice& device, const LunarMarks& marks, ChineseScript script, int month_days = 0);

}  // namespace moonleaf
