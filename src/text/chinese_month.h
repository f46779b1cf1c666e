#pragma once

#include <cstdint>

#include "base/output_writer.h"
#include "text/month_grid.h"
#include "style/run_style.h"

namespace moonleaf {

// The month grid with Chinese annotations in GB, HZ, BIG-5 or UTF-8, as the
// style's mode has it; the today of the style is already in the text.
void print_chinese_month(OutputWriter& out, const RunStyle& style, std::int16_t year, std::int16_t month,
                         const TextMonth& text);

}  // namespace moonleaf
