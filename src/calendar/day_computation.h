#pragma once

#include <cstdint>

namespace moonleaf {

// Completes day_info for the date in day_info.year, .month and .day: lunar
// date, pillars and solar-term flags.
void fill_day_info();

// The stems and branches of the year, month and day pillars, from the day count
// and the lunar fields of day_info.
void compute_pillars(std::int32_t n);

}  // namespace moonleaf
