#include "devices/drawing_device.h"

namespace moonleaf {

void DrawingDevice::set_origin(int x, int y) {
    state_.origin_x = x;
    state_.origin_y = y;
}

void DrawingDevice::set_cell_size(int w, int h) {
    state_.cell_width = w;
    state_.cell_height = h;
}

void DrawingDevice::select_page_start_font() {
    state_.selected_font_size = 12;
    state_.selected_font_weight = FontWeight::regular;
}

}  // namespace moonleaf
