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

// The cells of a month page, as the resource files set them.
inline CellLayout month_page_cells(const RunSettings& s) {
    return {s.date_size, s.date_dx, s.date_dy, s.chinese_dx, s.chinese_dy, true};
}

}  // namespace moonleaf
