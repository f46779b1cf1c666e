#include "layouts/year_page.h"

#include <array>
#include <cstddef>

#include "devices/drawing_device.h"
#include "model/day_span.h"
#include "layouts/lunar_heading.h"
#include "layouts/month_page.h"
#include "layouts/page_kind.h"
#include "layouts/short_text.h"

namespace moonleaf {
namespace {

// Twelve small months in four columns by three rows, January top left.
constexpr int month_columns = 4;
constexpr int row_step = 625;
constexpr int top_row_rise = 2 * row_step;

struct PageText {
    int x_from_steps;  // x is this many column steps less the offset
    int x_offset;
    int y;
    TextLook look;
};

constexpr PageText year_text = {2, 225, 1925, {40, FontWeight::bold}};
constexpr int lunar_years_dx = 450;   // past the four digits of the year
constexpr int lunar_years_size = 58;  // dots to the em
constexpr PageText signature_text = {4, 218, -25, signature_look};

void draw_page_text(DrawingDevice& device, int step, const PageText& t, std::string_view text) {
    device.draw_text(t.x_from_steps * step - t.x_offset, t.y, t.look, text);
}

}  // namespace

void draw_year_page(DrawingDevice& device, const PageContext& page, const PageLayout& layout, const DayNotes& notes,
                    std::int16_t year) {
    MonthCellStyle months = year_page_months;
    months.holiday_mark = layout.holiday_mark;
    months.week_start = layout.week_start;
    // A wall calendar's year marks the weekends as its month pages do.
    if (layout.wall) months.cells.weekend_marks = layout.month_cells.weekend_marks;
    device.begin_page(Orientation::landscape);
    std::array<DaySpan, 12> months_days;
    for (int m = 1; m <= 12; ++m) {
        DaySpan& days = months_days[static_cast<std::size_t>(m - 1)];
        days = month_days(year, static_cast<std::int16_t>(m), notes);
        const int column = (m - 1) % month_columns;
        const int row = (m - 1) / month_columns;
        device.set_origin(layout.year_page.x + column * layout.year_page_step,
                          layout.year_page.y + top_row_rise - row * row_step);
        draw_month_cells(device, page, months, days);
        draw_frame(device, PageKind::month_page, months.cells.size);
    }
    finish_year_page(device, page, layout, year, months_days.front().front(), months_days.back().back());
}

void finish_year_page(DrawingDevice& device, const PageContext& page, const PageLayout& layout, std::int16_t year,
                      const Day& first, const Day& last) {
    device.set_origin(layout.year_page.x, layout.year_page.y);
    draw_page_text(device, layout.year_page_step, year_text, ShortText().number(year));
    // With a font, the lunar years the year touches stand after its number.
    if (page.font != nullptr)
        device.draw_font_text(year_text.x_from_steps * layout.year_page_step - year_text.x_offset + lunar_years_dx,
                              year_text.y, lunar_years_size, Ink::black, lunar_years_heading(first, last, page.script));
    draw_page_text(device, layout.year_page_step, signature_text, signature);
    device.end_page();
}

}  // namespace moonleaf
