#include "driver/run_pages.h"

namespace moonleaf {

namespace {

// Month pages, the year page and week pages are landscape; the two-pages-per-week
// desk form is portrait.
bool pages_are_landscape(const RunSettings& s) {
    return s.year_page || s.desk == DeskMode::none || s.desk == DeskMode::week;
}

}  // namespace

int page_glyph_size(const RunSettings& s) { return s.year_page ? 24 : s.glyph_size; }

PageSetup page_setup_of(const RunSettings& s) {
    PageSetup page{s.sheet, pages_are_landscape(s), page_glyph_size(s)};
    const int wider = (s.sheet.width - layout_sheet.width) / 2;
    const int longer = (s.sheet.length - layout_sheet.length) / 2;
    page.shift_x = page.landscape ? longer : wider;
    page.shift_y = page.landscape ? wider : longer;
    return page;
}

PageLayout page_layout_of(const RunSettings& s) {
    PageLayout layout{
        {s.year_page_x, s.year_page_y},
        s.year_page_step,
        {s.month_page_x, s.month_page_y},
        {s.week1_x, s.week1_y},
        s.week1_d,
        {s.week2_x, s.week2_y},
        s.week2_d,
        {month_page_cell_size, s.date_size, s.date_dx, s.date_dy, s.chinese_dx, s.chinese_dy, true},
        s.holiday_mark,
        s.week_start,
        s.week_numbers,
        s.note_size,
        s.wall_pages,
    };
    // Only a wall calendar asked for by name (Style: wall): a font alone
    // brings the wall's sizes and rows, not the lengths, and the classic
    // pages keep their cells.
    layout.lunar_month_lengths = s.page_style == PageStyle::wall;
    return layout;
}

}  // namespace moonleaf
