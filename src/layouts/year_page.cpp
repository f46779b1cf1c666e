#include "layouts/year_page.h"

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

void draw_year_page(DrawingDevice& device, const PageContext& page, std::span<const DaySpan, 12> months) {
    MonthCellStyle style = year_page_months;
    // A wall calendar's year marks the weekends as its month pages do.
    if (page.style.wall_pages) style.cells.weekend_marks = true;
    device.begin_page(Orientation::landscape);
    for (int m = 1; m <= 12; ++m) {
        const int column = (m - 1) % month_columns;
        const int row = (m - 1) / month_columns;
        device.set_origin(page.style.year_page_x + column * page.style.year_page_step,
                          page.style.year_page_y + top_row_rise - row * row_step);
        draw_month_cells(device, page, style, months[static_cast<std::size_t>(m - 1)]);
        draw_frame(device, PageKind::month_page, style.cells.size);
    }
    finish_year_page(device, page, months.front().front(), months.back().back());
}

void finish_year_page(DrawingDevice& device, const PageContext& page, const Day& first, const Day& last) {
    const int step = page.style.year_page_step;
    device.set_origin(page.style.year_page_x, page.style.year_page_y);
    draw_page_text(device, step, year_text, ShortText().number(year_of(first.date())));
    // With a font, the lunar years the year touches stand after its number.
    if (page.font != nullptr)
        device.draw_font_text(year_text.x_from_steps * step - year_text.x_offset + lunar_years_dx, year_text.y,
                              lunar_years_size, Ink::black, lunar_years_heading(first, last, page.script()));
    draw_page_text(device, step, signature_text, signature);
    device.end_page();
}

}  // namespace moonleaf
