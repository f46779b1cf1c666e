// The headings of pages written in Chinese, drawn from the font: the month
// title 2027年9月 and the weekday names 星期日 ... 星期六, or 日 一 ... 六 where
// the room is a small calendar's. Their characters are the same in both
// scripts.
#pragma once

#include <array>
#include <string>
#include <string_view>

#include "devices/drawing_device.h"

namespace moonleaf {

// As weekday_names: 0..6 head the columns from Sunday; 1..7 label the desk
// days from Monday.
inline constexpr std::array<std::u32string_view, 8> chinese_weekday_names = {
    U"星期日", U"星期一", U"星期二", U"星期三", U"星期四", U"星期五", U"星期六", U"星期日"};
inline constexpr std::array<std::u32string_view, 7> chinese_weekday_abbreviations = {U"日", U"一", U"二", U"三",
                                                                                     U"四", U"五", U"六"};

// The year and month as a Chinese calendar heads its page: "2027年9月".
std::u32string chinese_month_title(int year, int month);

// The heading in place of a Latin text of the look: from the font, its
// baseline from (x, y), its em the size of the look, in its ink.
void draw_chinese_heading(DrawingDevice& device, int x, int y, TextLook look, std::u32string_view text);

}  // namespace moonleaf
