#pragma once

#include <cstdint>

#include "base/output_writer.h"
#include "text/month_grid.h"
#include "style/run_style.h"

namespace moonleaf {

// The month grid with ASCII annotations; a Ba Zi calendar (style.bazi) is
// headed by the year and month pillars; the weekday heads start on the
// style's week start, as the grid, after the week numbers when it asks for
// them.
void print_ascii_month(OutputWriter& out, const RunStyle& style, std::int16_t year, std::int16_t month,
                       const TextMonth& text);

}  // namespace moonleaf
