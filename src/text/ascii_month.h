#pragma once

#include <cstdint>

#include "base/output_writer.h"
#include "text/month_grid.h"

namespace moonleaf {

// The month grid with ASCII annotations; a Ba Zi calendar is headed by the
// year and month pillars; the weekday heads start on week_start, as the grid.
void print_ascii_month(OutputWriter& out, bool ba_zi, WeekStart week_start, std::int16_t year, std::int16_t month,
                       const TextMonth& text);

}  // namespace moonleaf
