#pragma once

#include "devices/drawing_device.h"
#include "style/cell_layout.h"
#include "layouts/page_context.h"

namespace moonleaf {

enum class PageKind {
    month_page,
    desk_thu_sun,
    desk_mon_wed,
    desk_week,
    year_page,
};

// Dots from the left half of a week page (Monday to Wednesday) to its right
// half (Thursday to Sunday), as the pages are drawn unless "ml.wc1d:" moves it.
inline constexpr int usual_week_half_step = 1500;

// The ruled lines (and, for desk pages, the labels) of a page kind; a month
// grid's over cells of the size given, in rows of them, a week page's with
// its right half the step right of its left. A desk frame under Chinese headings leaves out its
// English day names. The year page has no frame of its own: asked for one,
// this draws nothing and returns false.
bool draw_frame(DrawingDevice& device, PageKind kind, CellSize month_cells = month_page_cell_size,
                HeadingLanguage headings = HeadingLanguage::english, int week_half_step = usual_week_half_step,
                int month_rows = 6);

// Draws the frame and the signature of the page kind, and a desk page's day
// names in the heading language (Chinese ones from the font), and ends the
// page; the year page is finished by finish_year_page, with its year.
void finish_page(DrawingDevice& device, PageKind kind, CellSize month_cells = month_page_cell_size,
                 HeadingLanguage headings = HeadingLanguage::english, int week_half_step = usual_week_half_step,
                 int month_rows = 6);

inline constexpr const char* signature = "Moonleaf,1993";
inline constexpr TextLook signature_look = {6};

}  // namespace moonleaf
