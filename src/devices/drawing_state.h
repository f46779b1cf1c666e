// The state a device keeps while it draws: the origin the layouts set, the
// current point and the selected font.
#pragma once

namespace moonleaf {

// The weights of Helvetica the pages use; their values are the stroke
// weights a PCL font selection names them by.
enum class FontWeight { regular = 0, bold = 3 };

struct DrawingState {
    int origin_x = 220;
    int origin_y = 245;
    int current_x = 0;  // the last point given, before the origin is added
    int current_y = 0;
    int selected_font_size = 0;
    FontWeight selected_font_weight = FontWeight::regular;
    friend bool operator==(const DrawingState&, const DrawingState&) = default;
};

}  // namespace moonleaf
