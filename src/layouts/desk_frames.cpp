/*
 * Draws the blank diary grid of a desk page from the constant tables of desk::. The page kind
 * selects a table entry naming one or two halves; each half's columns are first set in place on
 * the page, then handed to the routines that draw its labels, day names and lines. Both entry
 * points use the same table and column step, so Chinese names drawn separately land where the
 * English ones would. A kind the table does not hold draws nothing.
 */
#include "layouts/desk_frames.h"

#include <array>

#include "devices/drawing_device.h"
#include "layouts/chinese_headings.h"
#include "layouts/desk_geometry.h"
#include "layouts/page_kind.h"
#include "layouts/short_text.h"
#include "layouts/weekday_names.h"

namespace moonleaf {
namespace {

using desk::BlockColumns;
using desk::BlockRows;
using desk::FrameHalf;

constexpr TextLook label_look = {8};
constexpr TextLook day_name_look = {12, FontWeight::bold};
constexpr int top_line_thickness = 4;
constexpr int day_name_drop = 60;

void label(DrawingDevice& device, int x, int y, std::string_view text) { device.draw_text(x, y, label_look, text); }

// Rows count downwards but y grows upwards, hence the subtraction: under a top of 3000 with a
// pitch of 62, row 2's line is at 2876 and its label at 2884.
int row_line(int top, const BlockRows& rows, int j) { return top - rows.pitch * j; }
int row_label(int top, const BlockRows& rows, int j) { return row_line(top, rows, j) + desk::label_lift; }

// The columns of a half as they stand on the page.
BlockColumns columns_of(const FrameHalf& half, int week_half_step) {
    // A copy, since the half is a shared constant; only the x positions move, the widths stay.
    BlockColumns columns = half.columns;
    if (half.right_half) {
        columns.left += week_half_step;
        columns.notes_x += week_half_step;
        columns.day_name_x += week_half_step;
    }
    return columns;
}

// Sunday arrives as 7, not 0, because a half's days are counted on from Saturday's 6, so both name
// tables need an entry at index 7.
void day_name(DrawingDevice& device, const BlockColumns& columns, int top, int weekday, HeadingLanguage headings) {
    const auto day = static_cast<std::size_t>(weekday);
    if (headings == HeadingLanguage::chinese) {
        draw_chinese_heading(device, columns.day_name_x, top - day_name_drop, day_name_look, chinese_weekday_names[day]);
    } else {
        device.draw_text(columns.day_name_x, top - day_name_drop, day_name_look, weekday_names[day]);
    }
}

// The thick top line, then the ruled rows, each split into its appointment
// and notes parts.
void block_lines(DrawingDevice& device, const BlockColumns& columns, const BlockRows& rows, int top, int last_rule) {
    device.fill_box(columns.left, top, columns.thick_width, top_line_thickness);
    for (int j = desk::first_ruled_row; j <= last_rule; ++j) {
        const int y = row_line(top, rows, j);
        device.fill_box(columns.left, y, columns.appointment_width, 1);
        device.fill_box(columns.notes_x, y, columns.notes_width, 1);
    }
}

// Each full block is drawn together with the half block that stands beside
// it: labels first, then the English day names, then the lines.
void draw_half(DrawingDevice& device, const FrameHalf& half, HeadingLanguage headings, int week_half_step) {
    const BlockColumns columns = columns_of(half, week_half_step);
    const BlockRows& rows = half.rows;
    label(device, columns.left, half.heads_y, "APPOINTMENT");
    label(device, columns.notes_x, half.heads_y, "NOTES");
    for (int i = 0; i < half.full_count; ++i) {
        const int top = half.full_tops[i];
        // Thursday is paired with Saturday, then Friday with Sunday. half_count must not exceed
        // full_count, or the surplus half blocks would never be drawn.
        const bool with_half = i < half.half_count;
        const int half_top = with_half ? half.half_tops[i] : 0;
        // Portrait rows 2 to 12 read 08.00 to 18.00; the week page's rows 2 to 10 read 09.00 to
        // 17.00.
        for (int j = desk::first_ruled_row; j <= rows.last_hour_row; ++j) {
            label(device, columns.left, row_label(top, rows, j),
                  ShortText().number(j + rows.hour_of_row_zero, FieldWidth{2}, Fill::zeros).text(".00"));
        }
        if (rows.full_pm_row != 0) label(device, columns.left, row_label(top, rows, rows.full_pm_row), "P.M.");
        if (with_half) {
            label(device, columns.left, row_label(half_top, rows, rows.half_am_row), "A.M.");
            label(device, columns.left, row_label(half_top, rows, rows.half_pm_row), "P.M.");
        }
        if (headings == HeadingLanguage::english) {
            day_name(device, columns, top, half.first_full_day + i, headings);
            if (with_half) day_name(device, columns, half_top, half.first_half_day + i, headings);
        }
        // On the week page row 10 would lie 660 below the top, just where the next block's thick
        // line goes, so its ruling ends at row 9.
        block_lines(device, columns, rows, top, rows.last_full_rule);
        if (with_half) block_lines(device, columns, rows, half_top, rows.last_half_rule);
    }
    // Closes the column at its foot: the other thick lines are tops of blocks, and no block has
    // its top at 0.
    device.fill_box(columns.left, 0, columns.thick_width, top_line_thickness);
}

struct FrameHalves {
    PageKind kind;
    std::array<const FrameHalf*, 2> halves;  // drawn in this order; null ends
};

// The week page draws its right half first.
constexpr std::array<FrameHalves, 3> frames = {{
    {PageKind::desk_thu_sun, {&desk::thu_sun_half, nullptr}},
    {PageKind::desk_mon_wed, {&desk::mon_wed_half, nullptr}},
    {PageKind::desk_week, {&desk::week_right_half, &desk::week_left_half}},
}};

const FrameHalves* frame_of(PageKind kind) {
    for (const FrameHalves& frame : frames)
        if (frame.kind == kind) return &frame;
    return nullptr;
}

}  // namespace

void draw_desk_frame(DrawingDevice& device, PageKind kind, HeadingLanguage headings, int week_half_step) {
    if (const FrameHalves* frame = frame_of(kind)) {
        for (const FrameHalf* half : frame->halves)
            if (half != nullptr) draw_half(device, *half, headings, week_half_step);
    }
}

// Needs the same week_half_step the frame was drawn with, or the right half's names miss their
// blocks.
void draw_chinese_day_names(DrawingDevice& device, PageKind kind, int week_half_step) {
    const FrameHalves* frame = frame_of(kind);
    if (frame == nullptr) return;
    for (const FrameHalf* half : frame->halves) {
        if (half == nullptr) continue;
        const BlockColumns columns = columns_of(*half, week_half_step);
        for (int i = 0; i < half->full_count; ++i) {
            day_name(device, columns, half->full_tops[i], half->first_full_day + i, HeadingLanguage::chinese);
            if (i < half->half_count)
                day_name(device, columns, half->half_tops[i], half->first_half_day + i, HeadingLanguage::chinese);
        }
    }
}

}  // namespace moonleaf
