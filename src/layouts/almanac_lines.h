// A day's almanac as the pages print it under the date, every character
// drawn from the font, one item a line in this order: 宜, 忌, then on a desk
// panel the day's 干支 with its 冲 and 煞 (丙午日 冲(庚子)鼠 煞北) and the 建除
// officer with the duty spirit and the lodge (开日 青龙黄道 角宿); in a wall
// calendar's cell the 干支 with the days counted from the solar terms (丙午
// 初伏第1天, 一九第3天, 入梅). A short room keeps the first lines. Under
// English headings the 宜 and 忌 words are in pinyin (Good for: jisi qifu), the
// 干支 too (Bingwu), and 冲, 煞, the officer, the spirit and the lodge are
// English (Bingwu: clash Rat, sha north / Open, lodge Horn, Azure Dragon
// (yellow path)); the counted days keep their Chinese names.
#pragma once

#include <functional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "layouts/page_context.h"
#include "model/day.h"

namespace moonleaf {

enum class AlmanacPlace { desk_panel, wall_cell };

// The width in dots of characters as the page draws them from its font.
using FontTextWidth = std::function<int(std::u32string_view)>;

// The label, then as many of the words as fit in width dots, the first
// after a blank (none after an empty label), each further one after the
// separator; when some are left out, "…" follows the last word shown. A word
// is never cut: where not even the first fits with "…", the label stands
// alone.
std::u32string words_on_line(std::u32string_view label, std::span<const std::u32string> words, int width,
                             const FontTextWidth& width_of, std::u32string_view separator = U" ");

// The lines of the day's almanac for the place, first to last, each fitted
// to width dots.
std::vector<std::u32string> almanac_lines(const Day& day, AlmanacPlace place, const PageContext& page, int width,
                                          const FontTextWidth& width_of);

// How many of a room's lines go to the almanac's: all of them that the room
// has, but for one that the notes keep when the day has any.
int almanac_share(int almanac_lines, int room_lines, bool has_notes);

}  // namespace moonleaf
