// The Ba Zi page of a page document: the hour pillars of the twelve two-hour
// periods for each of the ten day stems.
#pragma once

#include "devices/drawing_device.h"

namespace moonleaf {

// One page, in the orientation of the run's other pages, drawn after them and
// before the end of the document.
void draw_ba_zi_page(DrawingDevice& device);

}  // namespace moonleaf
