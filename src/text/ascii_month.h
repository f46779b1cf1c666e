#pragma once

#include <cstdint>

namespace moonleaf {

void print_ascii_month(std::int16_t year, std::int16_t month);

}  // namespace moonleaf
