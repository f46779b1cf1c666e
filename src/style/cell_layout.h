// The cells of a month grid: their size, and where each puts its day number
// and its Chinese text.
#pragma once

namespace moonleaf {

struct CellSize {
    int width;  // dots
    int height;
};

// A month page's cells; the resource files give some offsets in hundredths of these.
inline constexpr CellSize month_page_cell_size = {416, 333};

// How the numbers of Sundays, Saturdays and holidays stand out: outlined, or
// solid red with their notes.
enum class HolidayMark { outline, red };

struct CellLayout {
    CellSize size;
    int date_size;
    int date_dx;
    int date_dy;
    int chinese_dx;
    int chinese_dy;
    bool weekend_marks;  // Saturday and Sunday numbers outlined as holidays
    int rows = 6;        // of the grid, row 0 at the top: six hold every month
};

}  // namespace moonleaf
