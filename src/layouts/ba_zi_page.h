// The Ba Zi page of a page document: the hour pillars of the twelve two-hour
// periods for each of the ten day stems.
#pragma once

#include "devices/drawing_device.h"

namespace moonleaf {

// One page, drawn after the others and before the end of the document, in
// their orientation (the PCL device turns its glyphs for the run's pages) and
// with their glyph size, in dots, which the table makes room for.
void draw_ba_zi_page(DrawingDevice& device, Orientation orientation, int glyph_size);

}  // namespace moonleaf
