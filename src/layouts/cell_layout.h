// The cells of a month grid: their size, and where each puts its day number
// and its Chinese text.
#pragma once

#include "base/run_settings.h"

namespace moonleaf {

struct CellSize {
    int width;  // dots
    int height;
};

// A month page's cells; the resource files give some offsets in hundredths of these.
inline constexpr CellSize month_page_cell_size = {416, 333};

struct CellLayout {
    CellSize size;
    int date_size;
    int date_dx;
    int date_dy;
    int chinese_dx;
    int chinese_dy;
    bool weekend_marks;  // Saturday and Sunday numbers outlined as holidays
};

// The cells of a month page, as the resource files set them.
inline CellLayout month_page_cells(const RunSettings& s) {
    return {month_page_cell_size, s.date_size, s.date_dx, s.date_dy, s.chinese_dx, s.chinese_dy, true};
}

}  // namespace moonleaf
