#pragma once

#include <cstdint>

namespace moonleaf {

// The whole year on one landscape page.
void draw_year_page(std::int16_t year);

// The end of the year page: the year in large type, the signature, end of page.
void finish_year_page(std::int16_t year);

}  // namespace moonleaf
