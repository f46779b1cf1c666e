// The month page: day cells of 7 columns (Sunday or Monday first) by 6 rows,
// row 0 at the top, each cell with its day number, note and lunar annotation;
// the two bottom right cells, which no month reaches, hold small calendars of
// the previous and the next month. Positions are dots relative to the origin, the lower-left
// corner of the grid.
#include "layouts/month_page.h"

#include <algorithm>
#include <string>
#include <vector>

#include "calendar/gregorian.h"
#include "calendar/lunar_marks.h"
#include "calendar/month_names.h"
#include "devices/drawing_device.h"
#include "layouts/chinese_headings.h"
#include "layouts/day_badge.h"
#include "layouts/lunar_glyphs.h"
#include "layouts/lunar_heading.h"
#include "layouts/note_lines.h"
#include "layouts/note_text.h"
#include "layouts/page_kind.h"
#include "layouts/short_text.h"
#include "layouts/sky_marks.h"
#include "calendar/solar_terms.h"
#include "layouts/weekday_names.h"

namespace moonleaf {

namespace {
// The small calendars: 7 x 6 cells of fixed size, whatever the page's cell size.
constexpr int small_cell_width = 58;
constexpr int small_cell_height = 46;
constexpr int small_width = 7 * small_cell_width;       // 406
constexpr int small_height = 6 * small_cell_height;     // 276
constexpr TextLook small_text_look = {8};

constexpr int note_offset = 10;  // the last note's baseline above the cell's bottom, and its left margin

// Dots between the baselines of a cell's notes: 40 at 8 points.
int note_pitch(int size) { return 5 * size; }

// A cell's notes stand one above the other from its bottom up to below the
// day number and the lunar text, whichever stands lower, the first at the
// top, within the cell's width.
NoteRoom cell_note_room(const CellLayout& layout, int note_size) {
    const int top = std::min(layout.date_dy, layout.chinese_dy);
    const int height = points_to_dots(note_size);
    return {layout.size.width - 2 * note_offset, (top - note_offset - height) / note_pitch(note_size) + 1, note_size};
}

// The title's baseline stands so high that its descenders (p, y, g: over a
// fifth of its 45 points) clear the capitals of the weekday heads under it.
constexpr HeadingStyle month_page_heading = {110, {45, FontWeight::bold}, 60, 20, {14, FontWeight::bold},
                                              std::span(weekday_names).first<7>(),
                                              std::span(chinese_weekday_names).first<7>()};

constexpr int lunar_heading_size = 50;   // dots to the em
constexpr int lunar_heading_pitch = 70;  // dots between the baselines of its two lines
constexpr int lunar_heading_rise = 30;   // of its lower line above the title's baseline

// The week numbers stand in the page's margin left of the grid, in the
// weekday heads' row under a head of their own and on each row's day number
// baseline.
constexpr TextLook week_number_look = {10};
constexpr int week_number_x = -80;

int cell_x(const CellLayout& cells, int column) { return column * cells.size.width; }
int cell_y(const CellLayout& cells, int row) { return (5 - row) * cells.size.height; }

const char* english_month_name(int month) {
    return month >= 0 && month < static_cast<int>(month_names.size()) ? month_names[static_cast<std::size_t>(month)]
                                                                       : "";
}

// Whether a day's number is marked: every Saturday and Sunday where the
// cells mark weekends, and every day a note line marks as a holiday. A
// weekend day that the official arrangement makes a working day is drawn as
// the ordinary day it is, in any colour.
bool is_holiday(const MonthCellStyle& style, const Day& day) {
    if (day.holiday) return true;
    const unsigned weekday = day.weekday.c_encoding();
    const bool weekend = weekday == 0 || weekday == 6;
    return style.cells.weekend_marks && weekend && !day.working_day;
}

// A marked number is outlined, or solid red; in red its notes are red too.
TextLook cell_number_look(const MonthCellStyle& style, bool holiday) {
    const bool red = holiday && style.holiday_mark == HolidayMark::red;
    return {style.cells.date_size, FontWeight::bold, holiday && !red, red ? Ink::red : Ink::black};
}

// The badge of an official day stands at the right end of the cell's top
// line, the higher of the day number's and the lunar text's, as far from the
// right edge as the number is from the left: clear of both, and of the notes
// at the bottom.
void draw_cell_badge(DrawingDevice& device, const PageContext& page, const MonthCellStyle& style, int row, int column,
                     DayBadge badge) {
    const CellLayout& cells = style.cells;
    draw_day_badge(device, cell_x(cells, column) + cells.size.width - cells.date_dx - page.glyph_size,
                   cell_y(cells, row) + std::max(cells.date_dy, cells.chinese_dy), badge,
                   style.holiday_mark == HolidayMark::red ? Ink::red : Ink::black);
}

void draw_cell(DrawingDevice& device, const PageContext& page, const MonthCellStyle& style, int row, int column,
               const Day* day) {
    draw_date_cell(device, page, style, row, column, day);
    if (day == nullptr) return;
    draw_cell_chinese(device, style.cells, row, column, *day, page.script, style.lunar_month_lengths);
    draw_cell_badge(device, page, style, row, column, day->badge);
}

}  // namespace

// Above the first two columns, left of the title: the lunar years, and under
// them the lunar months of the Gregorian month.
void draw_lunar_heading(DrawingDevice& device, const CellLayout& cells, ChineseScript script, const DaySpan& month) {
    const int top = 6 * cells.size.height + month_page_heading.title_dy;
    device.draw_font_text(0, top + lunar_heading_rise + lunar_heading_pitch, lunar_heading_size, Ink::black,
                          lunar_years_heading(month.front(), month.back(), script));
    device.draw_font_text(0, top + lunar_heading_rise, lunar_heading_size, Ink::black,
                          lunar_months_heading(month, script));
}

MonthCellStyle month_page_style(const CellLayout& cells, HolidayMark holiday_mark) {
    return {cells, month_page_heading, true, true, holiday_mark};
}

MonthCellStyle month_page_style(const PageLayout& layout) {
    MonthCellStyle style = month_page_style(layout.month_cells, layout.holiday_mark);
    style.week_start = layout.week_start;
    style.week_numbers = layout.week_numbers;
    style.note_size = layout.note_size;
    style.lunar_month_lengths = layout.lunar_month_lengths;
    style.sky = layout.sky;
    return style;
}

void print_month_page(DrawingDevice& device, const PageContext& page, const PageLayout& layout, const DayNotes& notes,
                      std::int16_t year, std::int16_t month) {
    device.set_origin(layout.month_page.x, layout.month_page.y);
    device.begin_page(Orientation::landscape);
    const std::chrono::year_month shown{std::chrono::year{year}, std::chrono::month{static_cast<unsigned>(month)}};
    draw_small_month(device, page, 0, shown - std::chrono::months{1}, layout.week_start);
    draw_small_month(device, page, 1, shown + std::chrono::months{1}, layout.week_start);
    const DaySpan days = month_days(year, month, notes, layout.sky);
    draw_month_cells(device, page, month_page_style(layout), days);
    if (page.font != nullptr) draw_lunar_heading(device, layout.month_cells, page.script, days);
    finish_page(device, PageKind::month_page);
}

void draw_month_cells(DrawingDevice& device, const PageContext& page, const MonthCellStyle& style,
                      const DaySpan& month) {
    const auto year = static_cast<std::int16_t>(year_of(month.front().date()));
    const auto month_number = static_cast<std::int16_t>(month_of(month.front().date()));
    draw_month_heading(device, page, style, year, month_number);
    const MonthShape shape = month_shape(year, month_number, style.week_start);
    for (int row = 0; row < 6; ++row) {
        for (int column = 0; column < 7; ++column) {
            const int day = shape.day_in_cell(row, column);
            draw_cell(device, page, style, row, column, day > 0 ? &month.day(day) : nullptr);
        }
    }
    if (style.week_numbers) draw_week_numbers(device, style, shape);
}

void draw_week_numbers(DrawingDevice& device, const MonthCellStyle& style, const MonthShape& shape) {
    const CellLayout& cells = style.cells;
    device.draw_text(week_number_x, 6 * cells.size.height + style.heading.head_dy, week_number_look, "Wk");
    const int monday = column_of_weekday(shape.week_start, 1);
    for (int row = 0; row < 6; ++row) {
        // A row shows a day of the month when its first or its last cell does.
        if (shape.day_in_cell(row, 0) == 0 && shape.day_in_cell(row, 6) == 0) continue;
        device.draw_text(week_number_x, cell_y(cells, row) + cells.date_dy, week_number_look,
                         ShortText().number(iso_week_number(shape.date_in_cell(row, monday))));
    }
}

void draw_small_month(DrawingDevice& device, const PageContext& page, int slot, std::chrono::year_month shown,
                      WeekStart week_start) {
    const auto year = static_cast<std::int16_t>(static_cast<int>(shown.year()));
    const auto month = static_cast<std::int16_t>(static_cast<unsigned>(shown.month()));
    const MonthShape shape = month_shape(year, month, week_start);
    const int x0 = (slot + 5) * month_page_cell_size.width + 5;
    const int y0 = 5;
    if (page.chinese_headings()) {
        draw_chinese_heading(device, x0 + 105, y0 + 296, small_text_look, chinese_month_title(year, month));
    } else {
        device.draw_text(x0 + 105, y0 + 296, small_text_look,
                         ShortText().text(english_month_name(month)).text("  ").number(year));
    }
    for (int r = 0; r < 6; ++r) {
        const int y = y0 + small_cell_height * (5 - r);
        for (int j = 0; j < 7; ++j) {
            const int x = x0 + small_cell_width * j;
            const int d = shape.day_in_cell(r, j);
            if (d > 0) {
                device.draw_text(x + 10, y + 10, small_text_look, ShortText().number(d));
            } else {
                device.shade_box(x, y, small_cell_width, small_cell_height);
            }
        }
        device.fill_box(x0, y + small_cell_height, small_width, 1);  // the line above the row
    }
    device.fill_box(x0, y0, small_width, 1);
    for (int i = 0; i <= 7; ++i) device.fill_box(x0 + small_cell_width * i, y0, 1, small_height);
}

void draw_month_heading(DrawingDevice& device, const PageContext& page, const MonthCellStyle& month_style,
                        std::int16_t year, std::int16_t month) {
    const HeadingStyle& style = month_style.heading;
    const CellLayout& cells = month_style.cells;
    const int top = 6 * cells.size.height;
    const bool chinese = page.chinese_headings();
    if (chinese) {
        draw_chinese_heading(device, 2 * cells.size.width, top + style.title_dy, style.title,
                             chinese_month_title(year, month));
    } else {
        device.draw_text(2 * cells.size.width, top + style.title_dy, style.title,
                         ShortText().text(english_month_name(month)).text("   ").number(year));
    }
    for (int i = 0; i < 7; ++i) {
        const auto weekday = static_cast<std::size_t>(weekday_of_column(month_style.week_start, i));
        const int x = cell_x(cells, i) + style.head_dx;
        if (chinese) {
            draw_chinese_heading(device, x, top + style.head_dy, style.head, style.chinese_weekday_heads[weekday]);
        } else {
            device.draw_text(x, top + style.head_dy, style.head, style.weekday_heads[weekday]);
        }
    }
}

void draw_date_cell(DrawingDevice& device, const PageContext& page, const MonthCellStyle& style, int row, int column,
                    const Day* day) {
    if (day != nullptr) {
        const CellLayout& layout = style.cells;
        const TextLook look = cell_number_look(style, is_holiday(style, *day));
        device.draw_text(cell_x(layout, column) + layout.date_dx, cell_y(layout, row) + layout.date_dy, look,
                         ShortText().number(day_of(day->date())));
        const TextLook notes_look = {style.note_size, FontWeight::regular, false, look.ink};
        if (!style.notes) return;
        const NoteRoom room = cell_note_room(layout, style.note_size);
        const std::vector<NoteLine> lines = lines_of_notes(day->notes, room, page.font);
        int y = cell_y(layout, row) + note_offset + static_cast<int>(lines.size()) * note_pitch(style.note_size);
        for (const NoteLine& line : lines) {
            y -= note_pitch(style.note_size);
            draw_note_line(device, page, cell_x(layout, column) + note_offset, y, notes_look, line);
        }
        return;
    }
    // The two bottom-right cells of a month page carry the small calendars.
    const bool small_calendar_cell = style.small_calendars && row == 5 && (column == 5 || column == 6);
    if (!small_calendar_cell)
        device.shade_box(cell_x(style.cells, column), cell_y(style.cells, row), style.cells.size.width,
                         style.cells.size.height);
}

void draw_cell_chinese(DrawingDevice& device, const CellLayout& layout, int row, int column, const Day& day,
                       ChineseScript script, bool month_lengths) {
    if (day.lunar().day <= 0) return;
    device.move_to(cell_x(layout, column) + layout.chinese_dx, cell_y(layout, row) + layout.chinese_dy);
    // One mark, as in the text grid; the pages show no Ba Zi.
    show_lunar_marks(device, lunar_marks_of(day.calendar, MarkStyle::one_mark, false), script,
                     month_lengths ? day.lunar_month_length : 0);
    // The times, when they are asked for, go a line of 8-point text under the Chinese.
    draw_sky_line(device, cell_x(layout, column) + layout.chinese_dx, cell_y(layout, row) + layout.chinese_dy - 30,
                  day.sky, day.date());
}

}  // namespace moonleaf
