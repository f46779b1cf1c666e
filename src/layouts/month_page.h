// The month page: a 7 x 6 grid of day cells under the title and the weekday
// heads, with the small calendars of the neighbouring months.
#pragma once

#include <chrono>
#include <cstdint>
#include <span>
#include <string_view>

#include "calendar/day_info.h"
#include "calendar/gregorian.h"
#include "notes/day_notes.h"
#include "devices/drawing_device.h"
#include "style/cell_layout.h"
#include "layouts/page_context.h"
#include "model/day.h"
#include "model/day_span.h"

namespace moonleaf {

// Title and weekday heads over a month's cells.
struct HeadingStyle {
    int title_dy;  // above the top of the grid
    TextLook title;
    int head_dx;  // from the left of each column
    int head_dy;
    TextLook head;
    std::span<const char* const, 7> weekday_heads;  // Sunday first, whatever the week's first day
    std::span<const std::u32string_view, 7> chinese_weekday_heads;  // the same in Chinese
};

// How a month's cells are drawn: on a page of its own, or as one of the
// twelve months of the year page. The rest (the week start, the marks, the
// note size, the wall form) is the run's style, read from the page context.
struct MonthCellStyle {
    CellLayout cells;
    HeadingStyle heading;
    bool notes;  // note texts under the day numbers
    // A month on a page of its own: the neighbouring months' small calendars
    // in its two bottom-right cells, unshaded; each week's ISO number left of
    // its row when the run asks for week numbers; and on a wall calendar only
    // the rows the month uses, sharing the grid's height, the small calendars
    // with weekday heads and marked weekends and holidays in the free cells at
    // the grid's end (or start), each cell's notes half a line clear of the
    // next row's day number; 大 or 小 after the name of a lunar month on its
    // first day where the run asks for the months' lengths.
    bool own_page;
};

// The month page's style around its cells.
MonthCellStyle month_page_style(const CellLayout& cells);

// The days a month page shows: its month's, and those of the neighbouring
// months where their small calendars mark holidays (a wall calendar's, for
// months of the page's year; none else, and a small calendar marks its
// weekends only, if any).
struct MonthPageDays {
    DaySpan month;
    DaySpan before = {};
    DaySpan after = {};
};

// One landscape page for the month, its days as the driver built them.
void print_month_page(DrawingDevice& device, const PageContext& page, const MonthPageDays& days);

// The heading, then every cell of the month's days drawn at the device's
// origin (also used by the year page).
void draw_month_cells(DrawingDevice& device, const PageContext& page, const MonthCellStyle& style,
                      const DaySpan& month);

// The calendar of a neighbouring month in a cell of a month page; on a wall
// calendar the page's style marks its weekends, and its days (none: the
// weekends alone) their holidays.
void draw_small_month(DrawingDevice& device, const PageContext& page, const MonthCellStyle& style, const DaySpan& days,
                      int row, int column, std::chrono::year_month shown);
// The title and the weekday heads, in the page's heading language.
void draw_month_heading(DrawingDevice& device, const PageContext& page, const MonthCellStyle& style, std::int16_t year,
                        std::int16_t month);
// The day number of a cell, marked on a holiday as the style has it, and its
// notes; a cell without a day is shaded, unless it is one of the two
// bottom-right cells of a month page, which hold the small calendars.
void draw_date_cell(DrawingDevice& device, const PageContext& page, const MonthCellStyle& style, int row, int column,
                    const Day* day);
// Left of each row of the grid that shows a day of the month, the ISO 8601
// week of the row's Monday: in a Sunday-first row that is its second cell,
// and the row's Sunday belongs to the week before.
void draw_week_numbers(DrawingDevice& device, const MonthCellStyle& style, const MonthShape& shape);
// The lunar text of a cell's day, drawn from a font in the script, with the
// length of a lunar month after its name when month_lengths asks for it, and
// the times of its sky when they are asked for.
void draw_cell_chinese(DrawingDevice& device, const CellLayout& layout, int row, int column, const Day& day,
                       ChineseScript script, bool month_lengths = false);

}  // namespace moonleaf
