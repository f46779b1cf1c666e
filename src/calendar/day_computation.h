#pragma once

#include "calendar/day_info.h"

namespace moonleaf {

// The whole DayInfo of a Gregorian date: lunar date, pillars and solar-term
// flags. A date outside the lunar table ends the run with "Year out of range.",
// an impossible one with "Day out of range.".
DayInfo day_info_of(int year, int month, int day);

}  // namespace moonleaf
