#pragma once

#include "calendar/lunar_marks.h"

namespace moonleaf {

// Shows the phrases of a day's lunar marks from the current point: a month
// name after 闰 for a leap month, a day name, a solar term. Ba Zi marks have
// no phrase on the pages.
void show_lunar_marks(const LunarMarks& marks);

}  // namespace moonleaf
