#pragma once

#include <cstdint>

#include "base/output_writer.h"

namespace moonleaf {

// One month calendar in the run's output mode: a page, or a text grid
// written through out.
void print_month(OutputWriter& out, std::int16_t year, std::int16_t month);

}  // namespace moonleaf
