// Where a run's pages put their parts, and how large, as the resource files
// and the wall sizes leave them: the origin of each kind of page, the steps
// between repeated parts, the month page's cells, the sizes of the glyphs
// and the notes. Positions are dots from the lower-left corner of the sheet.
// The resource keys write these fields in place (RunSettings is a RunStyle,
// which is one of these), and the layouts read them there.
#pragma once

#include <cstdint>

#include "style/cell_layout.h"

namespace moonleaf {

struct PageLayout {
    // The year page: the lower-left corner of its bottom-left month, and
    // the step from one column of months to the next.
    std::int16_t year_page_x = 250;
    std::int16_t year_page_y = 175;
    std::int16_t year_page_step = 792;
    std::int16_t month_page_x = 300;
    std::int16_t month_page_y = 100;
    // The desk calendar of one page per week, and the step from its Monday
    // to Wednesday half to its Thursday to Sunday half.
    std::int16_t week1_x = 300;
    std::int16_t week1_y = 150;
    std::int16_t week1_d = 1500;
    // The Monday to Wednesday page of the desk calendar of two pages per
    // week; the Thursday to Sunday page's origin is week2_d further right.
    std::int16_t week2_x = 75;
    std::int16_t week2_y = 150;
    std::int16_t week2_d = 225;
    // The month page's cells: the day number's size and place, and the
    // place of the lunar text.
    std::int16_t date_size = 25;
    std::int16_t date_dx = 12;
    std::int16_t date_dy = 249;
    std::int16_t chinese_dx = 149;
    std::int16_t chinese_dy = 276;
    // Dots: the side of a glyph's square, as the devices draw it; the year
    // page keeps to 24 whatever the resource files set.
    std::int16_t glyph_size = 24;
    std::int16_t note_size = 8;  // points: the notes of month cells and desk panels
    // "Colour: red" prints the marked numbers of the pages, and their notes, in red.
    HolidayMark holiday_mark = HolidayMark::outline;
    // Set with the wall sizes: the month and year pages of a wall calendar
    // (see MonthCellStyle::own_page).
    bool wall_pages = false;
    // A month page's cell where a lunar month begins gives its length after
    // its name, 大 for 30 days and 小 for 29 (八月大), as wall calendars do.
    bool lunar_month_lengths = false;

    // The cells of a month page, their Saturdays and Sundays marked.
    CellLayout month_cells() const {
        return {month_page_cell_size, date_size, date_dx, date_dy, chinese_dx, chinese_dy, true};
    }
};

}  // namespace moonleaf
