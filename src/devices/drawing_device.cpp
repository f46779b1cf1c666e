// PLACEHOLDER: replaced by the real implementation in this session.
#include "devices/drawing_device.h"
namespace moonleaf {
DrawingDevice device{};
DrawingState drawing;
const char* document_subject = "";
void set_origin(int x, int y) { drawing.origin_x = x; drawing.origin_y = y; }
void set_cell_size(int w, int h) { drawing.cell_width = w; drawing.cell_height = h; }
void reset_drawing_device() {}
}
