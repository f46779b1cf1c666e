#pragma once

#include <cstdint>

#include "calendar/day_info.h"

namespace moonleaf {

// Fills the lunar year, month, day and leap flag of info from the day count
// since 3 February 1840; a day past the table ends the run with "Year out of range.".
void lunar_date_from_days(std::int32_t n, DayInfo& info);

}  // namespace moonleaf
