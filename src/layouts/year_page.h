#pragma once

#include <cstdint>

#include "notes/day_notes.h"
#include "devices/drawing_device.h"
#include "layouts/chinese_headings.h"
#include "layouts/month_page.h"
#include "layouts/page_context.h"
#include "layouts/page_layout.h"
#include "layouts/weekday_names.h"
#include "model/day.h"

namespace moonleaf {

// The twelve small months of the year page: small cells and type, short weekday names,
// no weekend marks but on a wall calendar, whatever the resource files set; no note texts (the notes'
// holiday flags still mark their numbers), and every empty cell shaded. The
// titles' descenders clear the weekday heads under them.
inline constexpr MonthCellStyle year_page_months = {
    {{104, 83}, 8, 10, 40, 10, 10, false},
    {58, {12, FontWeight::bold}, 20, 10, {10, FontWeight::bold}, weekday_abbreviations, chinese_weekday_abbreviations},
    false,
    false,
};

// The whole year on one landscape page.
void draw_year_page(DrawingDevice& device, const PageContext& page, const PageLayout& layout, const DayNotes& notes,
                    std::int16_t year);

// The end of the year page: the year in large type (with a font, the lunar
// years from its first day's to its last day's after it), the signature,
// end of page.
void finish_year_page(DrawingDevice& device, const PageContext& page, const PageLayout& layout, std::int16_t year,
                      const Day& first, const Day& last);

}  // namespace moonleaf
