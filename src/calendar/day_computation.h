#pragma once

#include "base/date.h"
#include "calendar/day_info.h"

namespace moonleaf {

// The whole DayInfo of a valid Gregorian date: lunar date, pillars and
// solar-term flags. A date outside the lunar table ends the run with "Year out
// of range.".
DayInfo day_info_of(const Date& date);

}  // namespace moonleaf
