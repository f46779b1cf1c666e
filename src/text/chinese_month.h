#pragma once

#include <cstdint>

#include "base/output_writer.h"
#include "text/month_grid.h"

namespace moonleaf {

// The month grid with Chinese annotations in GB, HZ, BIG-5 or UTF-8.
void print_chinese_month(OutputWriter& out, std::int16_t year, std::int16_t month, const TextMonth& text);

}  // namespace moonleaf
