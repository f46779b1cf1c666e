#pragma once

#include "devices/drawing_device.h"

namespace moonleaf {

// Dots from the bottom of the page to the PCL vertical origin; set by begin_document.
extern int pcl_page_top;
inline constexpr int pcl_left_offset = 75;
inline constexpr int pcl_glyph_advance = 26;

// Writes the PCL operations into the table; on landscape pages they draw the
// glyphs turned a quarter.
void install_pcl_device();

}  // namespace moonleaf
