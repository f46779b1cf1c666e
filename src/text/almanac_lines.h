// What the text forms write of a day's almanac when "Almanac: yes" asks for
// it, a line an item: 宜 and 忌, 冲 and 煞, the 建除 officer, the duty spirit
// with its 黄道 or 黑道, the lodge with its luck, and the days counted from
// the solar terms (三伏, 数九, 入梅 and the other named days, the pentad).
// The Chinese encodings write them in Chinese, in the form's encoding and
// script; ASCII in English, the 宜 and 忌 words in pinyin.
#pragma once

#include <cstdint>
#include <span>
#include <string>
#include <string_view>
#include <unordered_map>

#include "almanac/almanac.h"
#include "base/output_form.h"
#include "base/output_writer.h"
#include "calendar/term_counted_days.h"
#include "glyphs/note_encoding.h"
#include "model/day.h"

namespace moonleaf {

enum class AlmanacItem : std::uint8_t { yi, ji, clash, officer, spirit, lodge, fu, nine, mark, pentad };

// -1 gives every item: "宜 祭祀 祈福", "忌 动土", "冲煞 冲(庚寅)虎 煞东", "建除 收",
// "值神 青龙 黄道", "星宿 角宿 吉", then those of the counted days the day is:
// "三伏 初伏第1天", "数九 一九第1天", "入梅", and "物候 立春初候 东风解冻".
// In ASCII: "Good for: jisi qifu", "Avoid: dongtu", "Clash: Gengyin (Tiger),
// sha east", "Officer: Receive", "Duty spirit: Azure Dragon, yellow path",
// "Lodge: Horn, lucky", "Dog days: Chufu, day 1", "Nines of winter: 1st
// nine, day 1", "Plum rains begin (Rumei)", "Pentad: 1st of Lichun".
inline constexpr AlmanacItem day_line_items[] = {AlmanacItem::yi,     AlmanacItem::ji,     AlmanacItem::clash,
                                                 AlmanacItem::officer, AlmanacItem::spirit, AlmanacItem::lodge,
                                                 AlmanacItem::fu,     AlmanacItem::nine,   AlmanacItem::mark,
                                                 AlmanacItem::pentad};
// The agenda and the note lists give each day's 宜 and 忌 and the counted
// days that carry a name (not the pentad, which every day has).
inline constexpr AlmanacItem listed_items[] = {AlmanacItem::yi, AlmanacItem::ji, AlmanacItem::fu, AlmanacItem::nine,
                                               AlmanacItem::mark};

// The almanac's words in the form's encoding and script, each converted once
// by the note encoder: a year's agenda writes some ten thousand words of a
// few hundred, each a look-up a character in GB, HZ and BIG-5 and a search
// of the phrase table in the traditional script. The words are the almanac's static texts, known by where
// they are stored.
class AlmanacEncoder {
public:
    explicit AlmanacEncoder(NoteEncoder& encoder) : encoder_(encoder) {}
    // A word of the almanac's tables or another text of static storage.
    const std::string& word(std::string_view utf8);
    // Any text, converted afresh.
    std::string text(std::string_view utf8) { return encoder_.text(utf8); }

private:
    NoteEncoder& encoder_;
    std::unordered_map<const char*, std::string> words_;
};

// Whether the day has the item: 宜 to the lodge always, the counted days
// when the day is one.
bool has_almanac_item(const TermCountedDays& counted, AlmanacItem item);

// The item's text, without the line's start and end.
void write_almanac_item(OutputWriter& out, const OutputForm& form, AlmanacEncoder& encoder, const Almanac& almanac,
                        const TermCountedDays& counted, AlmanacItem item);

// A line for each of the items that the day has, each started as start_line
// writes it.
template <typename StartLine>
void write_almanac_lines(OutputWriter& out, const OutputForm& form, AlmanacEncoder& encoder, const Day& day,
                         std::span<const AlmanacItem> items, StartLine start_line) {
    const Almanac almanac = almanac_of(day);
    const TermCountedDays counted = day.term_counted();
    for (const AlmanacItem item : items) {
        if (!has_almanac_item(counted, item)) continue;
        start_line();
        write_almanac_item(out, form, encoder, almanac, counted, item);
        out.character('\n');
    }
}

}  // namespace moonleaf
