#pragma once

#include <cstdint>

#include "base/output_writer.h"

namespace moonleaf {

// One month calendar in the run's text mode: fills the grid and prints it,
// with today's cell marked when the run marks today.
void print_text_month(OutputWriter& out, std::int16_t year, std::int16_t month);

}  // namespace moonleaf
