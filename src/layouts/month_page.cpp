// The month page: day cells of 7 columns (Sunday first) by 6 rows, row 0 at the
// top, each cell with its day number, note and lunar annotation; the two bottom
// right cells, which no month reaches, hold small calendars of the previous and
// the next month. Positions are dots relative to the origin, the lower-left
// corner of the grid.
#include "layouts/month_page.h"

#include <cstdio>

#include "base/run_settings.h"
#include "calendar/day_info.h"
#include "calendar/day_notes.h"
#include "calendar/gregorian.h"
#include "calendar/month_names.h"
#include "calendar/month_walk.h"
#include "calendar/solar_terms.h"
#include "devices/drawing_device.h"
#include "glyphs/phrases.h"
#include "layouts/note_text.h"
#include "layouts/page_kind.h"
#include "layouts/scratch_text.h"
#include "layouts/weekday_names.h"

namespace moonleaf {

int pending_month_label = 0;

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

int cell_x(int column) { return column * drawing.cell_width; }
int cell_y(int row) { return (5 - row) * drawing.cell_height; }

const char* month_name(int month) {
    return month >= 0 && month < static_cast<int>(month_names.size()) ? month_names[static_cast<std::size_t>(month)]
                                                                       : "";
}

template <typename Table>
GlyphString phrase(const Table& table, int index) {
    return index >= 0 && index < static_cast<int>(table.size()) ? table[static_cast<std::size_t>(index)] : nullptr;
}

void show(GlyphString glyphs) {
    if (glyphs != nullptr) device.show_glyphs(glyphs);
}

bool is_holiday(int column) {
    if (settings.weekend_marks == 1 && (column == 0 || column == 6)) return true;
    return is_holiday_date(day_info.month, day_info.day);
}

void show_month_name(int leap, int lunar_month) {
    if (leap != 0) show(leap_mark);
    show(phrase(lunar_month_names, lunar_month));
}

void draw_cell(int row, int column) {
    draw_date_cell(row, column, day_info.day);
    draw_cell_chinese(row, column, day_info.leap, day_info.lunar_month, day_info.lunar_day);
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

void print_month_page(std::int16_t year, std::int16_t month) {
    set_origin(settings.month_page_x, settings.month_page_y);
    device.begin_page(1);
    const NeighbourMonth before = previous_month(year, month);
    const NeighbourMonth after = next_month(year, month);
    draw_small_month(0, before.year, before.month);
    draw_small_month(1, after.year, after.month);
    draw_month_cells(year, month);
    finish_page(month_page);
}

void draw_month_cells(std::int16_t year, std::int16_t month) {
    // The heading does not depend on the month context that the walk sets.
    draw_month_heading(year, month);
    walk_month(year, month, draw_cell);
}

void draw_small_month(int slot, std::int16_t year, std::int16_t month) {
    set_month_context(year, month);
    const int x0 = (slot + 5) * drawing.cell_width + 5;
    const int y0 = 5;
    device.draw_text(x0 + 105, y0 + 296, small_text_size, font_regular, 0,
                     format_scratch("%s  %d", month_name(month), year));
    for (int r = 0; r < 6; ++r) {
        const int y = y0 + small_cell_height * (5 - r);
        for (int j = 0; j < 7; ++j) {
            const int x = x0 + small_cell_width * j;
            const int d = cell_day(r, j, false);
            if (d > 0) {
                device.draw_text(x + 10, y + 10, small_text_size, font_regular, 0, format_scratch("%d", d));
            } else {
                device.shade_box(x, y, small_cell_width, small_cell_height);
            }
        }
        device.fill_box(x0, y + small_cell_height, small_width, 1);  // the line above the row
    }
    device.fill_box(x0, y0, small_width, 1);
    for (int i = 0; i <= 7; ++i) device.fill_box(x0 + small_cell_width * i, y0, 1, small_height);
}

void draw_month_heading(std::int16_t year, std::int16_t month) {
    const HeadingStyle& style = on_year_page() ? year_page_heading : month_page_heading;
    const int top = 6 * drawing.cell_height;
    device.draw_text(2 * drawing.cell_width, top + style.title_dy, style.title_size, font_bold, 0,
                     format_scratch("%s   %d", month_name(month), year));
    for (int i = 0; i < 7; ++i) {
        const char* head = on_year_page() ? weekday_abbreviations[static_cast<std::size_t>(i)]
                                          : weekday_names[static_cast<std::size_t>(i)];
        device.draw_text(cell_x(i) + style.head_dx, top + style.head_dy, style.head_size, font_bold, 0, head);
    }
}

void draw_date_cell(int row, int column, int day) {
    if (day > 0) {
        const int holiday = is_holiday(column) ? 1 : 0;
        device.draw_text(cell_x(column) + settings.date_dx, cell_y(row) + settings.date_dy, settings.date_size,
                         font_bold, holiday, format_scratch("%d", day));
        const char* note = day_note_text();
        if (!on_year_page() && note != nullptr && note[0] != '\0') {
            device.draw_text(cell_x(column) + note_offset, cell_y(row) + note_offset, note_size, font_regular, 0,
                             note);
        }
        return;
    }
    // The two bottom-right cells of a month page carry the small calendars.
    const bool small_calendar_cell = !on_year_page() && row == 5 && (column == 5 || column == 6);
    if (!small_calendar_cell) device.shade_box(cell_x(column), cell_y(row), drawing.cell_width, drawing.cell_height);
}

void draw_cell_chinese(int row, int column, int leap, int lunar_month, int lunar_day) {
    if (lunar_day <= 0) return;
    device.move_to(cell_x(column) + settings.chinese_dx + settings.glyph_shift_x,
                   cell_y(row) + settings.chinese_dy + settings.glyph_shift_y);
    // A solar term wins over the lunar marks; a lunar month that begins on a
    // term day shows its name on its second day instead.
    if (day_info.is_first_term || day_info.is_second_term) {
        if (lunar_day == 1) pending_month_label = 1;
        show(phrase(term_names, term_of_day(day_info)));
    } else if (lunar_day == 1) {
        show_month_name(leap, lunar_month);
    } else if (pending_month_label != 0 && lunar_day == 2) {
        pending_month_label = 0;
        show_month_name(leap, lunar_month);
    } else {
        show(phrase(lunar_day_names, lunar_day));
    }
}

}  // namespace moonleaf
