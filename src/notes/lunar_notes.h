// Where a lunar date falls in a Gregorian year, for notes kept by the lunar
// calendar (festivals, lunar birthdays).
#pragma once

#include <vector>

#include "base/date.h"

namespace moonleaf {

// The days of the Gregorian year that are day lunar_day of the ordinary (not
// leap) lunar month lunar_month, or its last day when the month is shorter.
// None, one or two: the eleventh and twelfth months can begin both in January
// and in December. Years the lunar table does not cover whole give none.
std::vector<Date> days_of_lunar_date(int year, int lunar_month, int lunar_day);

}  // namespace moonleaf
