/*
 * Changes the recorded drawing state without writing any output.
 */
#include "devices/drawing_device.h"

namespace moonleaf {

void DrawingDevice::set_origin(int x, int y) {
    state_.origin_x = x;
    state_.origin_y = y;
}

void DrawingDevice::select_page_start_font() {
    // After this, font_selection_changes returns false for 12-point regular.
    state_.selected_font_size = 12;
    state_.selected_font_weight = FontWeight::regular;
}

}  // namespace moonleaf
