// The month page: day cells of 7 columns (Sunday first) by 6 rows, row 0 at the
// top, each cell with its day number, note and lunar annotation; the two bottom
// right cells, which no month reaches, hold small calendars of the previous and
// the next month. Positions are dots relative to the origin, the lower-left
// corner of the grid.
#include "layouts/month_page.h"

#include "base/run_settings.h"
#include "calendar/day_notes.h"
#include "calendar/gregorian.h"
#include "calendar/lunar_marks.h"
#include "calendar/month_names.h"
#include "calendar/month_walk.h"
#include "devices/drawing_device.h"
#include "layouts/cell_layout.h"
#include "layouts/lunar_glyphs.h"
#include "layouts/note_text.h"
#include "layouts/page_kind.h"
#include "layouts/short_text.h"
#include "layouts/weekday_names.h"

namespace moonleaf {

namespace {
// The small calendars: 7 x 6 cells of fixed size, whatever the page's cell size.
constexpr int small_cell_width = 58;
constexpr int small_cell_height = 46;
constexpr int small_width = 7 * small_cell_width;       // 406
constexpr int small_height = 6 * small_cell_height;     // 276
constexpr int small_text_size = 8;

constexpr int note_size = 8;
constexpr int note_offset = 10;

// Title and weekday heads of a month page and of a month on the year page.
struct HeadingStyle {
    int title_dy;  // above the top of the grid
    int title_size;
    int head_dx;  // from the left of each column
    int head_dy;
    int head_size;
};
constexpr HeadingStyle month_page_heading = {90, 45, 60, 20, 14};
constexpr HeadingStyle year_page_heading = {50, 12, 20, 10, 10};

bool on_year_page() { return settings.month == year_page_month; }

int cell_x(const DrawingDevice& device, int column) { return column * device.state().cell_width; }
int cell_y(const DrawingDevice& device, int row) { return (5 - row) * device.state().cell_height; }

const char* month_name(int month) {
    return month >= 0 && month < static_cast<int>(month_names.size()) ? month_names[static_cast<std::size_t>(month)]
                                                                       : "";
}

bool is_holiday(const CellLayout& layout, int column, int month, int day) {
    if (layout.weekend_marks && (column == 0 || column == 6)) return true;
    return is_holiday_date(month, day);
}

void draw_cell(DrawingDevice& device, const MonthCell& cell) {
    if (cell.day) {
        draw_date_cell(device, cell.row, cell.column, cell.day->month, cell.day->day);
        draw_cell_chinese(device, cell.row, cell.column, *cell.day);
    } else {
        draw_date_cell(device, cell.row, cell.column, 0, 0);
    }
}

struct NeighbourMonth {
    std::int16_t year;
    std::int16_t month;
};

NeighbourMonth previous_month(std::int16_t year, std::int16_t month) {
    if (month == 1) return {static_cast<std::int16_t>(year - 1), 12};
    return {year, static_cast<std::int16_t>(month - 1)};
}

NeighbourMonth next_month(std::int16_t year, std::int16_t month) {
    if (month == 12) return {static_cast<std::int16_t>(year + 1), 1};
    return {year, static_cast<std::int16_t>(month + 1)};
}

}  // namespace

void print_month_page(DrawingDevice& device, std::int16_t year, std::int16_t month) {
    device.set_origin(settings.month_page_x, settings.month_page_y);
    device.begin_page(Orientation::landscape);
    const NeighbourMonth before = previous_month(year, month);
    const NeighbourMonth after = next_month(year, month);
    draw_small_month(device, 0, before.year, before.month);
    draw_small_month(device, 1, after.year, after.month);
    draw_month_cells(device, year, month);
    finish_page(device, PageKind::month_page);
}

void draw_month_cells(DrawingDevice& device, std::int16_t year, std::int16_t month) {
    draw_month_heading(device, year, month);
    walk_month(month_shape(year, month), [&device](const MonthCell& cell) { draw_cell(device, cell); });
}

void draw_small_month(DrawingDevice& device, int slot, std::int16_t year, std::int16_t month) {
    const MonthShape shape = month_shape(year, month);
    const int x0 = (slot + 5) * device.state().cell_width + 5;
    const int y0 = 5;
    device.draw_text(x0 + 105, y0 + 296, small_text_size, font_regular, 0,
                     ShortText().text(month_name(month)).text("  ").number(year));
    for (int r = 0; r < 6; ++r) {
        const int y = y0 + small_cell_height * (5 - r);
        for (int j = 0; j < 7; ++j) {
            const int x = x0 + small_cell_width * j;
            const int d = shape.day_in_cell(r, j);
            if (d > 0) {
                device.draw_text(x + 10, y + 10, small_text_size, font_regular, 0, ShortText().number(d));
            } else {
                device.shade_box(x, y, small_cell_width, small_cell_height);
            }
        }
        device.fill_box(x0, y + small_cell_height, small_width, 1);  // the line above the row
    }
    device.fill_box(x0, y0, small_width, 1);
    for (int i = 0; i <= 7; ++i) device.fill_box(x0 + small_cell_width * i, y0, 1, small_height);
}

void draw_month_heading(DrawingDevice& device, std::int16_t year, std::int16_t month) {
    const HeadingStyle& style = on_year_page() ? year_page_heading : month_page_heading;
    const int top = 6 * device.state().cell_height;
    device.draw_text(2 * device.state().cell_width, top + style.title_dy, style.title_size, font_bold, 0,
                     ShortText().text(month_name(month)).text("   ").number(year));
    for (int i = 0; i < 7; ++i) {
        const char* head = on_year_page() ? weekday_abbreviations[static_cast<std::size_t>(i)]
                                          : weekday_names[static_cast<std::size_t>(i)];
        device.draw_text(cell_x(device, i) + style.head_dx, top + style.head_dy, style.head_size, font_bold, 0, head);
    }
}

void draw_date_cell(DrawingDevice& device, int row, int column, int month, int day) {
    if (day > 0) {
        const CellLayout layout = cell_layout_of(settings);
        const int holiday = is_holiday(layout, column, month, day) ? 1 : 0;
        device.draw_text(cell_x(device, column) + layout.date_dx, cell_y(device, row) + layout.date_dy,
                         layout.date_size, font_bold, holiday, ShortText().number(day));
        if (on_year_page()) return;
        const std::string note = day_note_text(month, day);
        if (!note.empty()) {
            device.draw_text(cell_x(device, column) + note_offset, cell_y(device, row) + note_offset, note_size,
                             font_regular, 0, note);
        }
        return;
    }
    // The two bottom-right cells of a month page carry the small calendars.
    const bool small_calendar_cell = !on_year_page() && row == 5 && (column == 5 || column == 6);
    if (!small_calendar_cell)
        device.shade_box(cell_x(device, column), cell_y(device, row), device.state().cell_width,
                         device.state().cell_height);
}

void draw_cell_chinese(DrawingDevice& device, int row, int column, const DayInfo& day) {
    if (day.lunar_day <= 0) return;
    const CellLayout layout = cell_layout_of(settings);
    device.move_to(cell_x(device, column) + layout.chinese_dx + settings.glyph_shift_x,
                   cell_y(device, row) + layout.chinese_dy + settings.glyph_shift_y);
    // One mark, as in the text grid; the pages show no Ba Zi.
    show_lunar_marks(device, lunar_marks_of(day, MarkStyle::one_mark, false));
}

}  // namespace moonleaf
