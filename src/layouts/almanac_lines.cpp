#include "layouts/almanac_lines.h"

#include <algorithm>

#include "almanac/almanac.h"
#include "almanac/almanac_english.h"
#include "base/latin1_text.h"
#include "calendar/pinyin_names.h"
#include "calendar/term_counted_names.h"
#include "glyphs/chinese_script.h"
#include "glyphs/phrases.h"
#include "glyphs/traditional_text.h"

namespace moonleaf {
namespace {

constexpr std::u32string_view ellipsis = U"…";

// The almanac's texts are simplified Chinese; traditional pages draw them in
// their traditional forms.
std::u32string characters_of(std::string_view utf8, ChineseScript script) {
    return characters_from_mixed(script == ChineseScript::traditional ? traditional_text(utf8) : std::string(utf8));
}

std::vector<std::u32string> words_of(const AlmanacWords& words, ChineseScript script) {
    std::vector<std::u32string> characters;
    characters.reserve(words.size());
    for (std::size_t i = 0; i < words.size(); ++i) characters.push_back(characters_of(words[i], script));
    return characters;
}

// The day's stem and branch: 丙午.
std::u32string day_pillar(const Day& day, ChineseScript script) {
    const DayInfo& info = day.calendar;
    return glyph_characters(stem_names[static_cast<std::size_t>(info.day_stem)], script) +
           glyph_characters(branch_names[static_cast<std::size_t>(info.day_branch)], script);
}

// 初伏第1天, 一九第3天, 入梅: the names term_counted_days gives the day, but
// for its pentad, which every day has.
std::vector<std::u32string> counted_day_words(const TermCountedDays& counted, ChineseScript script) {
    std::vector<std::u32string> words;
    if (counted.fu.period != FuPeriod::none) words.push_back(characters_of(fu_day_name(counted.fu), script));
    if (counted.nine.nine != 0) words.push_back(characters_of(nine_day_name(counted.nine), script));
    if (counted.mark != TermCountedMark::none)
        words.push_back(characters_of(term_counted_mark_names[static_cast<std::size_t>(counted.mark)], script));
    return words;
}

std::vector<std::u32string> chinese_lines(const Day& day, const Almanac& almanac, AlmanacPlace place,
                                          ChineseScript script, int width, const FontTextWidth& width_of) {
    std::vector<std::u32string> lines;
    lines.push_back(words_on_line(characters_of("宜", script), words_of(almanac.yi, script), width, width_of));
    lines.push_back(words_on_line(characters_of("忌", script), words_of(almanac.ji, script), width, width_of));
    if (place == AlmanacPlace::desk_panel) {
        const std::vector<std::u32string> clash = {characters_of("冲" + clash_text(almanac), script),
                                                   characters_of(std::string("煞") + std::string(almanac.sha), script)};
        lines.push_back(words_on_line(day_pillar(day, script) + characters_of("日", script), clash, width, width_of));
        const std::vector<std::u32string> names = {
            characters_of(std::string(almanac.spirit) + std::string(almanac.spirit_path), script),
            characters_of(std::string(almanac.lodge) + "宿", script)};
        lines.push_back(
            words_on_line(characters_of(std::string(almanac.officer) + "日", script), names, width, width_of));
    } else {
        lines.push_back(words_on_line(day_pillar(day, script), counted_day_words(day.term_counted(), script), width,
                                      width_of));
    }
    return lines;
}

// Under English headings: the words in pinyin, the 干支 in pinyin, 冲 and
// 煞 and the officer, the spirit and the lodge by their English names; the
// counted days keep their Chinese names, which have no English of their own.
std::vector<std::u32string> english_lines(const Day& day, const Almanac& almanac, AlmanacPlace place,
                                          ChineseScript script, int width, const FontTextWidth& width_of) {
    const auto pinyin_of = [](const AlmanacWords& words) {
        std::vector<std::u32string> pinyin;
        for (std::size_t i = 0; i < words.size(); ++i)
            pinyin.push_back(characters_from_mixed(almanac_word_pinyin(words[i])));
        return pinyin;
    };
    const std::string pillar = pillar_pinyin(day.calendar.day_stem, day.calendar.day_branch);
    std::vector<std::u32string> lines;
    lines.push_back(words_on_line(U"Good for:", pinyin_of(almanac.yi), width, width_of));
    lines.push_back(words_on_line(U"Avoid:", pinyin_of(almanac.ji), width, width_of));
    if (place == AlmanacPlace::wall_cell) {
        lines.push_back(
            words_on_line(characters_from_mixed(pillar), counted_day_words(day.term_counted(), script), width, width_of));
        return lines;
    }
    // Parts parted by commas, each whole or left out: a 煞 without its
    // direction would say nothing.
    const auto text = [](std::string_view a, std::string_view b = {}, std::string_view c = {}) {
        return characters_from_mixed(std::string(a) + std::string(b) + std::string(c));
    };
    const std::vector<std::u32string> clash = {text("clash ", animal_english(almanac.clash_animal)),
                                               text("sha ", direction_english(almanac.sha))};
    lines.push_back(words_on_line(text(pillar, ":"), clash, width, width_of, U", "));
    // The spirit, whose names are the longest, last.
    const std::vector<std::u32string> names = {
        text(officer_english(almanac.officer)), text("lodge ", lodge_english(almanac.lodge)),
        text(spirit_english(almanac.spirit), " (", std::string(path_english(almanac.spirit_path)) + ")")};
    lines.push_back(words_on_line(U"", names, width, width_of, U", "));
    return lines;
}

}  // namespace

std::u32string words_on_line(std::u32string_view label, std::span<const std::u32string> words, int width,
                             const FontTextWidth& width_of, std::u32string_view separator) {
    // The longest run of whole words that fits, with "…" after it when it
    // is not all of them.
    for (std::size_t k = words.size() + 1; k-- > 0;) {
        std::u32string line(label);
        for (std::size_t i = 0; i < k; ++i) {
            if (i > 0) {
                line += separator;
            } else if (!label.empty()) {
                line += U' ';
            }
            line += words[i];
        }
        if (k < words.size()) line += ellipsis;
        if (width_of(line) <= width) return line;
    }
    // Not even the label with "…" fits: the label alone.
    return std::u32string(label);
}

std::vector<std::u32string> almanac_lines(const Day& day, AlmanacPlace place, const PageContext& page, int width,
                                          const FontTextWidth& width_of) {
    const Almanac almanac = almanac_of(day);
    if (page.style.headings == HeadingLanguage::english) return english_lines(day, almanac, place, page.script(), width, width_of);
    return chinese_lines(day, almanac, place, page.script(), width, width_of);
}

int almanac_share(int almanac_lines, int room_lines, bool has_notes) {
    return std::clamp(room_lines - (has_notes ? 1 : 0), 0, almanac_lines);
}

}  // namespace moonleaf
