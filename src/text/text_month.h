#pragma once

#include <cstdint>

namespace moonleaf {

// One month calendar in the run's text mode: fills the grid and prints it.
void print_text_month(std::int16_t year, std::int16_t month);

}  // namespace moonleaf
