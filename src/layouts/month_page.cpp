// The month page: day cells of 7 columns (Sunday or Monday first) by 6 rows,
// row 0 at the top, each cell with its day number, note and lunar annotation;
// the two bottom right cells, which no month reaches, hold small calendars of
// the previous and the next month. A wall calendar's page has only the rows
// its month uses, and the small calendars in free cells at either end.
// Positions are dots relative to the origin, the lower-left corner of the
// grid.
#include "layouts/month_page.h"

#include <algorithm>
#include <array>
#include <optional>
#include <string>
#include <vector>

#include "calendar/gregorian.h"
#include "calendar/lunar_marks.h"
#include "calendar/month_names.h"
#include "devices/drawing_device.h"
#include "layouts/almanac_lines.h"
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
// On a wall calendar a row of weekday heads stands over the six weeks, in
// the same height.
constexpr int small_wall_cell_height = small_height / 7;  // 39
constexpr int small_number_dx = 10;
constexpr int small_number_dy = 10;
constexpr int small_title_dx = 105;
constexpr int small_title_dy = 296;
constexpr std::array<const char*, 7> small_weekday_heads = {"S", "M", "T", "W", "T", "F", "S"};
// The kind of drawing a small calendar's grid is repeated as.
constexpr int small_month_grid = 1;

constexpr int note_offset = 10;  // the last note's baseline above the cell's bottom, and its left margin

// Dots between the baselines of a cell's notes: 40 at 8 points.
int note_pitch(int size) { return 5 * size; }

// A wall calendar's month pages take its form; the year page's months keep
// the classic one.
bool wall_form(const PageContext& page, const MonthCellStyle& style) { return style.own_page && page.style.wall_pages; }

// Helvetica's capitals stand 0.718 em above the baseline, its descenders
// 0.207 em below.
int cap_height(int points) { return points_to_dots(points) * 718 / 1000; }
int descent(int points) { return (points_to_dots(points) * 207 + 999) / 1000; }

// The last note's baseline above the cell's bottom. On a wall calendar its
// descenders stand at least half a line of white above the top of the day
// number of the cell below, which is as far under the line as this cell's
// number.
int note_bottom(const PageContext& page, const MonthCellStyle& style) {
    if (!wall_form(page, style)) return note_offset;
    const int note_size = page.style.note_size;
    const CellLayout& cells = style.cells;
    const int number_below = cells.size.height - cells.date_dy - cap_height(cells.date_size);
    return std::max(note_offset, note_pitch(note_size) / 2 + descent(note_size) - number_below);
}

// A cell's notes stand one above the other from its bottom up to below the
// day number and the lunar text, whichever stands lower, the first at the
// top, within the cell's width.
NoteRoom cell_note_room(const PageContext& page, const MonthCellStyle& style) {
    const CellLayout& layout = style.cells;
    const int note_size = page.style.note_size;
    const int top = std::min(layout.date_dy, layout.chinese_dy);
    const int height = points_to_dots(note_size);
    return {layout.size.width - 2 * note_offset, (top - note_bottom(page, style) - height) / note_pitch(note_size) + 1,
            note_size};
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
int cell_y(const CellLayout& cells, int row) { return (cells.rows - 1 - row) * cells.size.height; }
int grid_top(const CellLayout& cells) { return cells.rows * cells.size.height; }

// The rows of the grid that show a day of the month.
int rows_used(const MonthShape& shape) {
    return shape.length > 0 ? (shape.first_column() + shape.length + 6) / 7 : 6;
}

// A wall calendar's cells for a month: its rows share the six rows' height,
// the number and the lunar text as far under each row's top as before.
CellLayout fitted_cells(const CellLayout& cells, const MonthShape& shape) {
    CellLayout fitted = cells;
    fitted.rows = rows_used(shape);
    fitted.size.height = grid_top(cells) / fitted.rows;
    const int taller = fitted.size.height - cells.size.height;
    fitted.date_dy += taller;
    fitted.chinese_dy += taller;
    return fitted;
}

struct CellPlace {
    int row;
    int column;
};
using SmallCalendarPlaces = std::optional<std::array<CellPlace, 2>>;

// The cells of the small calendars, the previous month's first: the grid's
// two bottom-right cells, which no month reaches in six rows. A wall
// calendar's fitted grid puts them in the last two cells when they are free,
// else in the first two, else the previous month before the first day and
// the next after the last; a month that fills its rows (a February of four
// weeks) has none.
SmallCalendarPlaces small_calendar_places(const PageContext& page, const MonthCellStyle& style,
                                          const MonthShape& shape) {
    if (!style.own_page) return std::nullopt;
    const int last = style.cells.rows - 1;
    using Places = std::array<CellPlace, 2>;
    if (!wall_form(page, style)) return Places{{{last, 5}, {last, 6}}};
    const int before = shape.first_column();
    const int after = 7 * style.cells.rows - before - shape.length;
    if (after >= 2) return Places{{{last, 5}, {last, 6}}};
    if (before >= 2) return Places{{{0, 0}, {0, 1}}};
    if (before == 1 && after == 1) return Places{{{0, 0}, {last, 6}}};
    return std::nullopt;
}

bool holds_small_calendar(const SmallCalendarPlaces& places, int row, int column) {
    return places && std::ranges::any_of(*places, [&](CellPlace p) { return p.row == row && p.column == column; });
}

// The numbers of the days of a month, 1 to 31, as a cell shows them: made
// once, for the 40 numbers of every month page.
constexpr std::array<std::array<char, 2>, 32> day_numbers = [] {
    std::array<std::array<char, 2>, 32> numbers{};
    for (std::size_t d = 1; d < numbers.size(); ++d)
        numbers[d] = d < 10 ? std::array<char, 2>{static_cast<char>('0' + d), 0}
                            : std::array<char, 2>{static_cast<char>('0' + d / 10), static_cast<char>('0' + d % 10)};
    return numbers;
}();

std::string_view day_number_text(int day) {
    const auto& number = day_numbers[static_cast<std::size_t>(day)];
    return {number.data(), day < 10 ? std::size_t{1} : std::size_t{2}};
}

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
TextLook cell_number_look(const PageContext& page, const MonthCellStyle& style, bool holiday) {
    const bool red = holiday && page.style.holiday_mark == HolidayMark::red;
    return {style.cells.date_size, FontWeight::bold, holiday && !red, red ? Ink::red : Ink::black};
}

// The badge of an official day stands at the right end of the cell's top
// line, the higher of the day number's and the lunar text's, as far from the
// right edge as the number is from the left: clear of both, and of the notes
// at the bottom.
void draw_cell_badge(DrawingDevice& device, const PageContext& page, const MonthCellStyle& style, int row, int column,
                     DayBadge badge) {
    const CellLayout& cells = style.cells;
    draw_day_badge(device, cell_x(cells, column) + cells.size.width - cells.date_dx - page.glyph_size(),
                   cell_y(cells, row) + std::max(cells.date_dy, cells.chinese_dy), badge,
                   page.style.holiday_mark == HolidayMark::red ? Ink::red : Ink::black);
}

void draw_cell(DrawingDevice& device, const PageContext& page, const MonthCellStyle& style, int row, int column,
               const Day* day) {
    draw_date_cell(device, page, style, row, column, day);
    if (day == nullptr) return;
    draw_cell_chinese(device, style.cells, row, column, *day, page.script(),
                      style.own_page && page.style.lunar_month_lengths);
    draw_cell_badge(device, page, style, row, column, day->badge);
}

}  // namespace

// Above the first two columns, left of the title: the lunar years, and under
// them the lunar months of the Gregorian month.
void draw_lunar_heading(DrawingDevice& device, const CellLayout& cells, ChineseScript script, const DaySpan& month) {
    const int top = grid_top(cells) + month_page_heading.title_dy;
    device.draw_font_text(0, top + lunar_heading_rise + lunar_heading_pitch, lunar_heading_size, Ink::black,
                          lunar_years_heading(month.front(), month.back(), script));
    device.draw_font_text(0, top + lunar_heading_rise, lunar_heading_size, Ink::black,
                          lunar_months_heading(month, script));
}

MonthCellStyle month_page_style(const CellLayout& cells) { return {cells, month_page_heading, true, true}; }

void print_month_page(DrawingDevice& device, const PageContext& page, const MonthPageDays& days) {
    const DaySpan& month = days.month;
    const Date first = month.front().date();
    const std::chrono::year_month shown{first.year(), first.month()};
    const MonthShape shape = month_shape(static_cast<std::int16_t>(year_of(first)),
                                         static_cast<std::int16_t>(month_of(first)), page.style.week_start);
    device.set_origin(page.style.month_page_x, page.style.month_page_y);
    device.begin_page(Orientation::landscape);
    MonthCellStyle style = month_page_style(page.style.month_cells());
    if (wall_form(page, style)) style.cells = fitted_cells(style.cells, shape);
    if (const SmallCalendarPlaces places = small_calendar_places(page, style, shape)) {
        draw_small_month(device, page, style, days.before, (*places)[0].row, (*places)[0].column,
                         shown - std::chrono::months{1});
        draw_small_month(device, page, style, days.after, (*places)[1].row, (*places)[1].column,
                         shown + std::chrono::months{1});
    }
    draw_month_cells(device, page, style, month);
    if (page.font != nullptr) draw_lunar_heading(device, style.cells, page.script(), month);
    finish_page(device, PageKind::month_page, style.cells.size, HeadingLanguage::english, usual_week_half_step,
                style.cells.rows);
}

void draw_month_cells(DrawingDevice& device, const PageContext& page, const MonthCellStyle& style,
                      const DaySpan& month) {
    const auto year = static_cast<std::int16_t>(year_of(month.front().date()));
    const auto month_number = static_cast<std::int16_t>(month_of(month.front().date()));
    draw_month_heading(device, page, style, year, month_number);
    const MonthShape shape = month_shape(year, month_number, page.style.week_start);
    const SmallCalendarPlaces places =
        wall_form(page, style) ? small_calendar_places(page, style, shape) : std::nullopt;
    for (int row = 0; row < style.cells.rows; ++row) {
        for (int column = 0; column < 7; ++column) {
            const int day = shape.day_in_cell(row, column);
            if (day == 0 && holds_small_calendar(places, row, column)) continue;
            draw_cell(device, page, style, row, column, day > 0 ? &month.day(day) : nullptr);
        }
    }
    if (style.own_page && page.style.week_numbers) draw_week_numbers(device, style, shape);
}

void draw_week_numbers(DrawingDevice& device, const MonthCellStyle& style, const MonthShape& shape) {
    const CellLayout& cells = style.cells;
    device.draw_text(week_number_x, grid_top(cells) + style.heading.head_dy, week_number_look, "Wk");
    const int monday = column_of_weekday(shape.week_start, 1);
    for (int row = 0; row < cells.rows; ++row) {
        // A row shows a day of the month when its first or its last cell does.
        if (shape.day_in_cell(row, 0) == 0 && shape.day_in_cell(row, 6) == 0) continue;
        device.draw_text(week_number_x, cell_y(cells, row) + cells.date_dy, week_number_look,
                         ShortText().number(iso_week_number(shape.date_in_cell(row, monday))));
    }
}

void draw_small_month(DrawingDevice& device, const PageContext& page, const MonthCellStyle& style, const DaySpan& days,
                      int row, int column, std::chrono::year_month shown) {
    const auto year = static_cast<std::int16_t>(static_cast<int>(shown.year()));
    const auto month = static_cast<std::int16_t>(static_cast<unsigned>(shown.month()));
    const MonthShape shape = month_shape(year, month, page.style.week_start);
    const bool wall = wall_form(page, style);
    const int x0 = cell_x(style.cells, column) + 5;
    const int y0 = cell_y(style.cells, row) + 5;
    if (page.chinese_headings()) {
        draw_chinese_heading(device, x0 + small_title_dx, y0 + small_title_dy, small_text_look,
                             chinese_month_title(year, month));
    } else {
        device.draw_text(x0 + small_title_dx, y0 + small_title_dy, small_text_look,
                         ShortText().text(english_month_name(month)).text("  ").number(year));
    }
    // A wall calendar's heads the weekdays over the weeks, and marks the
    // numbers as the page's cells mark theirs.
    const int cell_height = wall ? small_wall_cell_height : small_cell_height;
    if (wall) {
        const TextLook head_look = {small_text_look.size, FontWeight::bold};
        const int y = y0 + 6 * cell_height + small_number_dy;
        for (int j = 0; j < 7; ++j) {
            const auto weekday = static_cast<std::size_t>(weekday_of_column(page.style.week_start, j));
            const int x = x0 + small_cell_width * j + small_number_dx;
            if (page.chinese_headings()) {
                draw_chinese_heading(device, x, y, head_look, chinese_weekday_abbreviations[weekday]);
            } else {
                device.draw_text(x, y, head_look, small_weekday_heads[weekday]);
            }
        }
    }
    const auto marked = [&](int column_of_day, int d) {
        if (!wall) return false;
        if (!days.days.empty()) return is_holiday(style, days.day(d));
        const int weekday = weekday_of_column(page.style.week_start, column_of_day);
        return style.cells.weekend_marks && (weekday == 0 || weekday == 6);
    };
    const auto draw_grid = [&] {
        for (int r = 0; r < 6; ++r) {
            const int y = y0 + cell_height * (5 - r);
            for (int j = 0; j < 7; ++j) {
                const int x = x0 + small_cell_width * j;
                const int d = shape.day_in_cell(r, j);
                if (d > 0) {
                    TextLook look = small_text_look;
                    if (marked(j, d)) {
                        look = cell_number_look(page, style, true);
                        look.size = small_text_look.size;
                    }
                    device.draw_text(x + small_number_dx, y + small_number_dy, look, day_number_text(d));
                } else {
                    device.shade_box(x, y, small_cell_width, cell_height);
                }
            }
            device.fill_box(x0, y + cell_height, small_width, 1);  // the line above the row
        }
        device.fill_box(x0, y0, small_width, 1);
        for (int i = 0; i <= 7; ++i) device.fill_box(x0 + small_cell_width * i, y0, 1, (wall ? 7 : 6) * cell_height);
    };
    // A classic page's grid is the same for every month that begins on the
    // same weekday and has as many days: pages repeat it at its place.
    if (wall) {
        draw_grid();
    } else {
        device.draw_repeated({small_month_grid, {x0, y0, shape.first_column(), shape.length}}, draw_grid);
    }
}

void draw_month_heading(DrawingDevice& device, const PageContext& page, const MonthCellStyle& month_style,
                        std::int16_t year, std::int16_t month) {
    const HeadingStyle& style = month_style.heading;
    const CellLayout& cells = month_style.cells;
    const int top = grid_top(cells);
    const bool chinese = page.chinese_headings();
    if (chinese) {
        draw_chinese_heading(device, 2 * cells.size.width, top + style.title_dy, style.title,
                             chinese_month_title(year, month));
    } else {
        device.draw_text(2 * cells.size.width, top + style.title_dy, style.title,
                         ShortText().text(english_month_name(month)).text("   ").number(year));
    }
    for (int i = 0; i < 7; ++i) {
        const auto weekday = static_cast<std::size_t>(weekday_of_column(page.style.week_start, i));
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
        const TextLook look = cell_number_look(page, style, is_holiday(style, *day));
        device.draw_text(cell_x(layout, column) + layout.date_dx, cell_y(layout, row) + layout.date_dy, look,
                         day_number_text(day_of(day->date())));
        const int note_size = page.style.note_size;
        const TextLook notes_look = {note_size, FontWeight::regular, false, look.ink};
        if (!style.notes) return;
        const bool almanac = page.style.almanac && page.font != nullptr && wall_form(page, style);
        if (day->notes.empty() && !almanac) return;  // most days: no room to measure
        NoteRoom room = cell_note_room(page, style);
        const int x = cell_x(layout, column) + note_offset;
        const int bottom = cell_y(layout, row) + note_bottom(page, style);
        // On a wall calendar the almanac takes the room's top lines, under
        // the day number, and the notes keep their place at the bottom.
        if (almanac) {
            const int dots = points_to_dots(note_size);
            const std::vector<std::u32string> almanac =
                almanac_lines(*day, AlmanacPlace::wall_cell, page, room.width,
                              [&](std::u32string_view text) { return font_text_width(*page.font, text, dots); });
            const int taken = almanac_share(static_cast<int>(almanac.size()), room.lines, !day->notes.empty());
            for (int i = 0; i < taken; ++i)
                device.draw_font_text(x, bottom + (room.lines - 1 - i) * note_pitch(note_size), dots, Ink::black,
                                      almanac[static_cast<std::size_t>(i)]);
            room.lines -= taken;
            if (room.lines == 0) return;
        }
        const std::vector<NoteLine> lines = lines_of_notes(day->notes, room, page.font, page.script());
        int y = bottom + static_cast<int>(lines.size()) * note_pitch(note_size);
        for (const NoteLine& line : lines) {
            y -= note_pitch(note_size);
            draw_note_line(device, page, x, y, notes_look, line);
        }
        return;
    }
    // The two bottom-right cells of a month page carry the small calendars.
    const bool small_calendar_cell = style.own_page && row == 5 && (column == 5 || column == 6);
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
    if (day.sky.term || day.sky.phase_count != 0)
        draw_sky_line(device, cell_x(layout, column) + layout.chinese_dx, cell_y(layout, row) + layout.chinese_dy - 30,
                      day.sky, day.date());
}

}  // namespace moonleaf
