// The last drawing of every page: its ruled frame and the signature, then the
// end of the page.
#include <array>
#include <cstdio>

#include "base/platform.h"
#include "devices/drawing_device.h"
#include "layouts/desk_frames.h"
#include "layouts/page_kind.h"
#include "layouts/year_page.h"

namespace moonleaf {
namespace {

constexpr int signature_size = 6;
constexpr int signature_y = -25;  // under the grid or the frame

// x of the signature on the desk pages, by kind; the month page's depends on the cell width.
constexpr std::array<int, 4> desk_signature_x = {0, 1875, 1875, 2650};

constexpr bool is_desk_kind(int kind) { return kind >= desk_thu_sun && kind <= desk_week; }

// Seven row lines and eight column lines, two dots thick, over the 7 x 6 cells.
void draw_month_grid() {
    const int w = drawing.cell_width;
    const int h = drawing.cell_height;
    for (int i = 0; i <= 6; ++i) device.fill_box(0, i * h, 7 * w, 2);
    for (int i = 0; i <= 7; ++i) device.fill_box(i * w, 0, 2, 6 * h);
}

void draw_signature(int x) { device.draw_text(x, signature_y, signature_size, font_regular, 0, signature); }

}  // namespace

void draw_frame(int kind) {
    if (kind == month_page) {
        draw_month_grid();
    } else if (is_desk_kind(kind)) {
        draw_desk_frame(kind);
    } else {
        std::fprintf(platform().error_stream(), "Error grid\n");
    }
}

void finish_page(int kind) {
    if (kind == year_page) {
        finish_year_page();
        return;
    }
    if (is_desk_kind(kind)) {
        draw_frame(kind);
        draw_signature(desk_signature_x[static_cast<std::size_t>(kind)]);
    } else {
        draw_frame(month_page);
        draw_signature(6 * drawing.cell_width + 260);
    }
    device.end_page();
}

}  // namespace moonleaf
