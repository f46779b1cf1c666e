#pragma once

#include <cstdint>

#include "devices/drawing_device.h"

namespace moonleaf {

// The whole year on one landscape page.
void draw_year_page(DrawingDevice& device, std::int16_t year);

// The end of the year page: the year in large type, the signature, end of page.
void finish_year_page(DrawingDevice& device, std::int16_t year);

}  // namespace moonleaf
