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

void DrawingDevice::set_current_point(int x, int y) {
    state_.current_x = x;
    state_.current_y = y;
}

bool DrawingDevice::font_selection_changes(int size, int weight) {
    if (size == state_.selected_font_size && weight == state_.selected_font_weight) return false;
    state_.selected_font_size = size;
    state_.selected_font_weight = weight;
    return true;
}

void DrawingDevice::select_page_start_font() {
    state_.selected_font_size = 12;
    state_.selected_font_weight = font_regular;
}

}  // namespace moonleaf
