#pragma once

#include <cstdint>

namespace moonleaf {

// The settings a month number above 12 gives in page mode: the small type
// and offsets of the twelve calendars on one page, without weekend marks.
void use_year_page_settings();

// The whole year on one landscape page.
void draw_year_page(std::int16_t year);

// Kind year_page of finish_page: the year in large type, the signature, end of page.
void finish_year_page();

}  // namespace moonleaf
