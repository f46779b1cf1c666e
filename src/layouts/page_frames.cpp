// The last drawing of every page: its ruled frame and the signature, then the
// end of the page.
#include <array>

#include "devices/drawing_device.h"
#include "layouts/desk_frames.h"
#include "layouts/page_kind.h"

namespace moonleaf {
namespace {

constexpr int signature_y = -25;  // under the grid or the frame
// The figure kinds of desk frames without their English day names follow
// those of the page kinds.
constexpr int chinese_frame_kinds = 16;

// x of the signature on the desk pages, under the end of the frame: on a week
// page from its right half. The month page's depends on the cell width.
struct DeskSignature {
    PageKind kind;
    int x;
    bool right_half = false;
};
constexpr DeskSignature desk_signatures[] = {
    {PageKind::desk_thu_sun, 1875},
    {PageKind::desk_mon_wed, 1875},
    {PageKind::desk_week, 1150, true},
};

const DeskSignature* desk_signature(PageKind kind) {
    for (const DeskSignature& d : desk_signatures)
        if (d.kind == kind) return &d;
    return nullptr;
}

// The row lines and eight column lines, two dots thick, over 7 columns of
// cells by the rows (six, or a wall calendar's fewer and taller).
void draw_month_grid(DrawingDevice& device, CellSize cells, int rows) {
    const int w = cells.width;
    const int h = cells.height;
    for (int i = 0; i <= rows; ++i) device.fill_box(0, i * h, 7 * w, 2);
    for (int i = 0; i <= 7; ++i) device.fill_box(i * w, 0, 2, rows * h);
}

void draw_signature(DrawingDevice& device, int x) {
    device.draw_text(x, signature_y, signature_look, signature);
}

}  // namespace

bool draw_frame(DrawingDevice& device, PageKind kind, CellSize month_cells, HeadingLanguage headings,
                int week_half_step, int month_rows) {
    if (kind == PageKind::month_page) {
        draw_month_grid(device, month_cells, month_rows);
    } else if (desk_signature(kind) != nullptr) {
        draw_desk_frame(device, kind, headings, week_half_step);
    } else {
        return false;
    }
    return true;
}

void finish_page(DrawingDevice& device, PageKind kind, CellSize month_cells, HeadingLanguage headings,
                 int week_half_step, int month_rows) {
    // Every page of a kind has the same frame and signature, so the device
    // formats them once and repeats them; a month grid's depend on its cells,
    // a desk frame's on whether it holds the English day names and where a
    // week page's right half stands. A grid's rows share six rows' height,
    // so its cells' height tells them.
    const DeskSignature* desk = desk_signature(kind);
    const PageKind frame = desk != nullptr ? kind : PageKind::month_page;
    const bool chinese = desk != nullptr && headings == HeadingLanguage::chinese;
    const FigureKey key = desk != nullptr ? FigureKey{static_cast<int>(frame) + (chinese ? chinese_frame_kinds : 0),
                                                      week_half_step}
                                          : FigureKey{static_cast<int>(frame), month_cells.width, month_cells.height};
    device.draw_figure(key, [&] {
        draw_frame(device, frame, month_cells, headings, week_half_step, month_rows);
        const int signature_x = desk == nullptr        ? 6 * month_cells.width + 260
                                : desk->right_half ? desk->x + week_half_step
                                                   : desk->x;
        draw_signature(device, signature_x);
    });
    // Drawn from the font, the Chinese day names stand outside the figure,
    // where every device sees them: one that gathers the characters of a
    // document draws no figures.
    if (chinese) draw_chinese_day_names(device, kind, week_half_step);
    device.end_page();
}

}  // namespace moonleaf
