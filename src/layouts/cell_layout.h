// Where a month grid puts the day number and the Chinese text in each cell.
#pragma once

#include "base/run_settings.h"

namespace moonleaf {

struct CellLayout {
    int date_size;
    int date_dx;
    int date_dy;
    int chinese_dx;
    int chinese_dy;
    bool weekend_marks;  // Saturday and Sunday numbers outlined as holidays
};

// The year page's twelve small calendars: small type, no weekend marks,
// whatever the resource files set.
inline constexpr CellLayout year_page_cells = {8, 10, 40, 10, 10, false};

// The layout of the run's cells: the year page's, or the month page's from the settings.
inline CellLayout cell_layout_of(const RunSettings& s) {
    if (s.month == year_page_month) return year_page_cells;
    return {s.date_size, s.date_dx, s.date_dy, s.chinese_dx, s.chinese_dy, true};
}

}  // namespace moonleaf
