#pragma once

namespace moonleaf {

enum PageKind : int {
    month_page = 0,
    desk_thu_sun = 1,
    desk_mon_wed = 2,
    desk_week = 3,
    year_page = 4,
};

// The ruled lines (and, for desk pages, the labels) of a page kind; kind 0 is
// the month grid. Any other kind writes "Error grid" on the error stream.
void draw_frame(int kind);

// Draws the frame and the signature of the page kind and ends the page; a kind
// other than 1 to 4 is taken as the month page.
void finish_page(int kind);

inline constexpr const char* signature = "Moonleaf,1993";

}  // namespace moonleaf
