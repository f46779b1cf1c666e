#pragma once

#include "base/date.h"
#include "calendar/day_info.h"
#include "calendar/lunar_date.h"

namespace moonleaf {

// The whole DayInfo of a valid Gregorian date: lunar date, pillars and
// solar-term flags. Its range is the lunar table's, 3 February 1840 to the
// end of lunar 2100 (28 January 2101): a date outside it throws
// DateOutOfRange "Year out of range.".
DayInfo day_info_of(const Date& date);

// The same for a date whose lunar date is known already, as a walk through
// consecutive days knows it.
DayInfo day_info_of(const Date& date, const LunarDate& lunar);

// Sets the year and month pillars of info from its lunar date.
void set_year_and_month_pillars(DayInfo& info);

}  // namespace moonleaf
