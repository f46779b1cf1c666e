#pragma once

#include <cstdint>

namespace moonleaf {

// One month calendar in the run's output mode: a page, or a text grid.
void print_month(std::int16_t year, std::int16_t month);

}  // namespace moonleaf
