#include "devices/drawing_device.h"

#include "devices/postscript_device.h"

namespace moonleaf {

// Constant-initialised, so the table is complete before any code runs.
DrawingDevice device = postscript_device;
DrawingState drawing;
std::string document_subject;
bool document_latin1_text = false;

void set_origin(int x, int y) {
    drawing.origin_x = x;
    drawing.origin_y = y;
}

void set_cell_size(int w, int h) {
    drawing.cell_width = w;
    drawing.cell_height = h;
}

bool font_selection_changes(int size, int weight) {
    if (size == drawing.selected_font_size && weight == drawing.selected_font_weight) return false;
    drawing.selected_font_size = size;
    drawing.selected_font_weight = weight;
    return true;
}

void select_page_start_font() {
    drawing.selected_font_size = 12;
    drawing.selected_font_weight = font_regular;
}

void reset_drawing_device() {
    device = postscript_device;
    drawing = DrawingState{};
    document_subject.clear();
    document_latin1_text = false;
}

}  // namespace moonleaf
