#pragma once

#include <cstdint>
#include <span>

#include "notes/day_notes.h"
#include "devices/drawing_device.h"
#include "layouts/chinese_headings.h"
#include "layouts/month_page.h"
#include "layouts/page_context.h"
#include "layouts/weekday_names.h"
#include "model/day.h"
#include "model/day_span.h"

namespace moonleaf {

// The twelve small months of the year page: small cells and type, short weekday names,
// no weekend marks but on a wall calendar, whatever the resource files set; no note texts (the notes'
// holiday flags still mark their numbers), no week numbers, and every empty cell shaded. The
// titles' descenders clear the weekday heads under them.
inline constexpr MonthCellStyle year_page_months = {
    {{104, 83}, 8, 10, 40, 10, 10, false},
    {58, {12, FontWeight::bold}, 20, 10, {10, FontWeight::bold}, weekday_abbreviations, chinese_weekday_abbreviations},
    false,
    false,
};

// Dots: the side of the year page's glyphs, whatever the resource files set
// for the month pages' cells.
inline constexpr int year_page_glyph_size = 24;

// The whole year on one landscape page: its twelve months' days, as the
// driver built them, January first.
void draw_year_page(DrawingDevice& device, const PageContext& page, std::span<const DaySpan, 12> months);

// The end of the year page: the year in large type (with a font, the lunar
// years from its first day's to its last day's after it), the signature,
// end of page.
void finish_year_page(DrawingDevice& device, const PageContext& page, const Day& first, const Day& last);

}  // namespace moonleaf
