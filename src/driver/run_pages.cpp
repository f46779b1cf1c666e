#include "driver/run_pages.h"

namespace moonleaf {

namespace {

// Month pages, the year page and week pages are landscape; the two-pages-per-week
// desk form is portrait.
bool pages_are_landscape(const RunSettings& s) {
    return s.year_page || s.desk == DeskMode::none || s.desk == DeskMode::week;
}

}  // namespace

PageSetup page_setup_of(const RunSettings& s) {
    PageSetup page{s.sheet, pages_are_landscape(s), s.glyph_size};
    const int wider = (s.sheet.width - layout_sheet.width) / 2;
    const int longer = (s.sheet.length - layout_sheet.length) / 2;
    page.shift_x = page.landscape ? longer : wider;
    page.shift_y = page.landscape ? wider : longer;
    return page;
}

}  // namespace moonleaf
