#pragma once

#include <cstdint>

#include "text/month_grid.h"

namespace moonleaf {

// The month grid with Chinese annotations in GB, HZ or BIG-5.
void print_chinese_month(std::int16_t year, std::int16_t month, const TextMonth& text);

}  // namespace moonleaf
