// The lines above the grid that the ASCII and Chinese month calendars share.
#pragma once

#include <cstdint>

namespace moonleaf {

// The month name and year, centred over the grid.
void write_month_title(std::int16_t year, std::int16_t month);

// The weekday names, ten columns each, Sunday first.
void write_weekday_line();

}  // namespace moonleaf
