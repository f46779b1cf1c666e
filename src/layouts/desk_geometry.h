// Where things stand on the desk pages: the day blocks of the three diary
// frames, their ruled columns, and the places of a day's panel inside its block.
// Dots of 1/300 inch, y upwards, from the origin set when the page was begun.
#pragma once

#include <array>

#include "devices/drawing_device.h"

namespace moonleaf::desk {

inline constexpr int monday = 1;
inline constexpr int tuesday = 2;
inline constexpr int wednesday = 3;
inline constexpr int thursday = 4;
inline constexpr int sunday = 0;

// Tops of the day blocks. The portrait pages give Monday to Friday a full block
// of 1000 dots and Saturday and Sunday half blocks; the week page halves that
// and puts Monday to Wednesday left, Thursday to Sunday right.
inline constexpr std::array<int, 3> portrait_full_tops = {3000, 2000, 1000};
inline constexpr std::array<int, 2> portrait_half_tops = {1000, 500};
inline constexpr std::array<int, 3> week_full_tops = {1980, 1320, 660};
inline constexpr std::array<int, 2> week_half_tops = {660, 330};

// One column of blocks: the appointment rules on the left, a gap, the notes
// rules on the right, and the thick line over the whole width. The two halves
// of the week page are ruled alike, the right one as far right of the left
// as the run's week half step ("ml.wc1d:") says.
struct BlockColumns {
    int left;
    int appointment_width;
    int notes_x;
    int notes_width;
    int thick_width;
    int day_name_x;
};

inline constexpr BlockColumns portrait_columns = {0, 600, 650, 1425, 2075, 1500};
inline constexpr BlockColumns week_columns = {0, 300, 330, 1020, 1350, 862};

// How the rows of a block are ruled and labelled. Row j's line is pitch * j
// below the block's top and its label 8 dots above that line; rows 0 and 1
// hold the day's panel and carry neither.
struct BlockRows {
    int pitch;
    int hour_of_row_zero;  // a full block's row j is labelled hour j + this
    int last_hour_row;
    int full_pm_row;       // 0: no "P.M." label in a full block
    int last_full_rule;
    int half_am_row;
    int half_pm_row;
    int last_half_rule;
};

inline constexpr int first_ruled_row = 2;
inline constexpr int label_lift = 8;

inline constexpr BlockRows portrait_rows = {62, 6, 12, 13, 15, 2, 5, 7};
inline constexpr BlockRows week_rows = {66, 7, 10, 0, 9, 2, 4, 4};

// One side of a frame: its column heads, its full blocks (Monday-first day
// names from first_full_day) and the half blocks that follow the first full
// ones, one beside each.
struct FrameHalf {
    BlockColumns columns;
    BlockRows rows;
    int heads_y;
    const int* full_tops;
    int full_count;
    int first_full_day;  // index into weekday_names
    const int* half_tops;
    int half_count;
    int first_half_day;
    bool right_half = false;  // the week page's right half: the step further right
};

inline constexpr FrameHalf mon_wed_half = {portrait_columns, portrait_rows, 3008,
                                           portrait_full_tops.data(), 3, 1, nullptr, 0, 0};
inline constexpr FrameHalf thu_sun_half = {portrait_columns, portrait_rows, 3008,
                                           portrait_full_tops.data(), 2, 4, portrait_half_tops.data(), 2, 6};
inline constexpr FrameHalf week_right_half = {week_columns, week_rows, 1988,
                                              week_full_tops.data(), 2, 4, week_half_tops.data(), 2, 6, true};
inline constexpr FrameHalf week_left_half = {week_columns, week_rows, 1988,
                                             week_full_tops.data(), 3, 1, nullptr, 0, 0};

// Where a day's panel goes, by weekday (0 = Sunday): the half of the week
// page it stands in (a portrait page has one) and the top of its block.
struct BlockPlace {
    bool right_half;
    int top;
    int height;
};

inline constexpr std::array<BlockPlace, 7> week_places = {{
    {true, week_half_tops[1], 330},  // Sunday
    {false, week_full_tops[0], 660},
    {false, week_full_tops[1], 660},
    {false, week_full_tops[2], 660},
    {true, week_full_tops[0], 660},
    {true, week_full_tops[1], 660},
    {true, week_half_tops[0], 330},  // Saturday
}};

inline constexpr std::array<BlockPlace, 7> portrait_places = {{
    {false, portrait_half_tops[1], 500},  // Sunday
    {false, portrait_full_tops[0], 1000},
    {false, portrait_full_tops[1], 1000},
    {false, portrait_full_tops[2], 1000},
    {false, portrait_full_tops[0], 1000},
    {false, portrait_full_tops[1], 1000},
    {false, portrait_half_tops[0], 500},  // Saturday
}};

// The items of a panel, x from the left of the half and y from the block's top.
// The first note stands at note_dy and each further one a row lower, in the
// notes column from note_x to the end of the thick line.
struct PanelLayout {
    int count_x, count_dy;
    int number_x, number_dy;
    int chinese_x, chinese_dy;
    int note_x, note_dy;
    int note_width;  // 10 dots short of the thick line's end
    int note_pitch;  // the block's row pitch
};

inline constexpr PanelLayout week_panel = {862, -120, 1135, -90, 1220, -90, 862, -194, 1350 - 862 - 10, 66};
inline constexpr PanelLayout portrait_panel = {1500, -120, 1800, -90, 1950, -90, 1500, -182, 2075 - 1500 - 10, 62};

// A text drawn at the top of a page: the week numbers and the month titles;
// x from the left of its half.
struct TopText {
    int x, y;
    TextLook look;
    bool right_half = false;
};

inline constexpr TextLook week_look = {12, FontWeight::bold};
inline constexpr TextLook title_look = {25, FontWeight::bold};

inline constexpr TopText week_page_week = {1050, 1988, week_look, true};
inline constexpr TopText week_page_week_closing = {1050, 1988, {10}, true};
inline constexpr TopText week_page_left_title = {0, 2070, title_look};
inline constexpr TopText week_page_right_title = {0, 2070, title_look, true};
inline constexpr TopText portrait_week = {1500, 3008, week_look};
inline constexpr TopText portrait_title = {0, 3090, title_look};
inline constexpr TopText portrait_title_closing = {100, 3090, title_look};

}  // namespace moonleaf::desk
