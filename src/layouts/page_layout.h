// Where a run's pages put their parts, as the resource files set them: the
// origin of each kind of page, the steps between repeated parts, and the
// month page's cells. Positions are dots from the lower-left corner of the
// sheet.
#pragma once

#include "calendar/gregorian.h"
#include "layouts/cell_layout.h"

namespace moonleaf {

namespace sky {
class SkyDays;
}

struct PagePoint {
    int x;
    int y;
};

struct PageLayout {
    PagePoint year_page;  // the lower-left corner of the bottom-left month
    int year_page_step;   // from one column of months to the next
    PagePoint month_page;
    PagePoint week_page;  // the desk calendar of one page per week
    int week_half_step;   // from its Monday to Wednesday half to its Thursday to Sunday half
    // The Monday to Wednesday page of the desk calendar of two pages per
    // week; the Thursday to Sunday page's origin is thu_sun_step further right.
    PagePoint desk_pages;
    int thu_sun_step;
    CellLayout month_cells;  // the cells of a month page
    HolidayMark holiday_mark = HolidayMark::outline;  // on the month and year pages
    WeekStart week_start = WeekStart::sunday;  // of the month and year pages' grids
    bool week_numbers = false;  // the ISO week of each row left of a month page's grid
    int note_size = 8;  // points: the notes of the month cells and the desk panels
    // A wall calendar's month and year pages (see MonthCellStyle::wall).
    bool wall = false;
    // A month page's cell where a lunar month begins gives its length after
    // its name, 大 for 30 days and 小 for 29 (八月大), as wall calendars do.
    bool lunar_month_lengths = false;
    // The times of the terms and the Moon's phases, on the month and desk
    // pages; none when they are not asked for.
    const sky::SkyDays* sky = nullptr;
};

}  // namespace moonleaf
