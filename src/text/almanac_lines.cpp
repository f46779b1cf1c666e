/*
 * Writes one item of a day's almanac as text, in one of two ways. For an ASCII form the English
 * labels and pinyin go straight to the writer. For other encodings the Chinese is put together in
 * simplified UTF-8 and passed through the AlmanacEncoder, which keeps the converted 宜 and 忌 words
 * and converts the rest afresh. Callers ask has_almanac_item first, because the writers do not
 * check that a counted day is present.
 */
#include "text/almanac_lines.h"

#include <array>
#include <cstddef>
#include <string>
#include <string_view>

#include "almanac/almanac_english.h"
#include "calendar/month_names.h"
#include "calendar/pinyin_names.h"
#include "calendar/term_counted_names.h"
#include "glyphs/phrases.h"
#include "glyphs/utf8_text.h"

namespace moonleaf {
namespace {

using std::string_view;

// The counted days' names in pinyin, and the named days' in English.
constexpr std::array<string_view, 4> fu_period_pinyin = {"", "Chufu", "Zhongfu", "Mofu"};
// Indexed by the value of TermCountedMark, so the order here must follow its enumerators; the
// empty first entry holds the place of a day without a mark.
constexpr std::array<string_view, 6> term_counted_mark_english = {
    "", "Plum rains begin (Rumei)", "Plum rains end (Chumei)", "Spring altar day (Chunshe)",
    "Autumn altar day (Qiushe)", "Cold Food Day (Hanshi)"};

// The 宜 or 忌 words in pinyin, one blank between them.
void write_pinyin_words(OutputWriter& out, const AlmanacWords& words) {
    // The blank goes before each word but the first, so the line has no trailing blank after its
    // last word. An empty list leaves the label alone.
    for (std::size_t i = 0; i < words.size(); ++i) {
        if (i > 0) out.character(' ');
        out.literal(almanac_word_pinyin(words[i]));
    }
}

void write_english(OutputWriter& out, const Almanac& a, const TermCountedDays& counted, AlmanacItem item) {
    switch (item) {
        case AlmanacItem::yi:
            out.literal("Good for: ");
            return write_pinyin_words(out, a.yi);
        case AlmanacItem::ji:
            out.literal("Avoid: ");
            return write_pinyin_words(out, a.ji);
        case AlmanacItem::clash:
            out.literal("Clash: ").literal(clash_english(a)).literal(", sha ").literal(direction_english(a.sha));
            return;
        case AlmanacItem::officer:
            out.literal("Officer: ").literal(officer_english(a.officer));
            return;
        case AlmanacItem::spirit:
            out.literal("Duty spirit: ").literal(spirit_english(a.spirit)).literal(", ");
            out.literal(path_english(a.spirit_path));
            return;
        case AlmanacItem::lodge:
            out.literal("Lodge: ").literal(lodge_english(a.lodge)).literal(", ").literal(luck_english(a.lodge_luck));
            return;
        case AlmanacItem::fu:
            out.literal("Dog days: ").literal(fu_period_pinyin[static_cast<std::size_t>(counted.fu.period)]);
            out.literal(", day ").number(counted.fu.day);
            return;
        case AlmanacItem::nine:
            // The nine's number is the index unchanged: 1 gives "1st". A day outside the nines has
            // 0 here, which has_almanac_item filters out beforehand.
            out.literal("Nines of winter: ").literal(month_ordinals[static_cast<std::size_t>(counted.nine.nine)]);
            out.literal(" nine, day ").number(counted.nine.day);
            return;
        case AlmanacItem::mark:
            out.literal(term_counted_mark_english[static_cast<std::size_t>(counted.mark)]);
            return;
        case AlmanacItem::pentad: {
            const Pentad& p = counted.pentad;
            // The pentad counts from 0 within its term while the ordinals are read from 1, hence
            // the added one: which 0 gives "1st of Lichun".
            out.literal("Pentad: ").literal(month_ordinals[static_cast<std::size_t>(p.which) + 1]).literal(" of ");
            out.literal(term_pinyin[static_cast<std::size_t>(p.term)]);
            return;
        }
    }
}

// "宜 祭祀 祈福": each word converted once a run.
void write_chinese_words(OutputWriter& out, AlmanacEncoder& encoder, string_view label, const AlmanacWords& words) {
    // The label is a string literal, so it can be kept by its address just as the words are.
    out.literal(encoder.word(label));
    for (std::size_t i = 0; i < words.size(); ++i) out.character(' ').literal(encoder.word(words[i]));
}

// The item in Chinese, in UTF-8, for the encoder (宜 and 忌 are written by
// write_chinese_words).
std::string chinese_text(const Almanac& a, const TermCountedDays& counted, AlmanacItem item) {
    std::string text;
    switch (item) {
        case AlmanacItem::yi:
        case AlmanacItem::ji:
            return text;
        case AlmanacItem::clash:
            return "冲煞 冲" + clash_text(a) + " 煞" + std::string(a.sha);
        case AlmanacItem::officer:
            return "建除 " + std::string(a.officer);
        case AlmanacItem::spirit:
            return "值神 " + std::string(a.spirit) + " " + std::string(a.spirit_path);
        case AlmanacItem::lodge:
            return "星宿 " + std::string(a.lodge) + "宿 " + std::string(a.lodge_luck);
        case AlmanacItem::fu:
            return "三伏 " + fu_day_name(counted.fu);
        case AlmanacItem::nine:
            return "数九 " + nine_day_name(counted.nine);
        case AlmanacItem::mark:
            return term_counted_mark_names[static_cast<std::size_t>(counted.mark)];
        case AlmanacItem::pentad: {
            const Pentad& p = counted.pentad;
            text = "物候 ";
            // The term's name is stored as glyphs, not UTF-8. It is taken in simplified script to
            // match the literals around it; the encoder later turns the whole text into the form's
            // script.
            text += glyphs_to_utf8(term_names[static_cast<std::size_t>(p.term)], ChineseScript::simplified);
            text += pentad_ordinals[static_cast<std::size_t>(p.which)];
            text += ' ';
            text += pentad_names[static_cast<std::size_t>(p.index())];
            return text;
        }
    }
    // Every case returns, so only a value outside the enumerators gets here, and it yields an
    // empty text.
    return text;
}

}  // namespace

bool has_almanac_item(const TermCountedDays& counted, AlmanacItem item) {
    switch (item) {
        case AlmanacItem::fu:
            return counted.fu.period != FuPeriod::none;
        case AlmanacItem::nine:
            return counted.nine.nine != 0;
        case AlmanacItem::mark:
            return counted.mark != TermCountedMark::none;
        // Takes in 宜 to the lodge and the pentad. An item added to the enum counts as present on
        // every day until it has a case here.
        default:
            return true;
    }
}

const std::string& AlmanacEncoder::word(std::string_view utf8) {
    // The key is the address alone, not the characters or the length: two views starting at the
    // same byte share one entry, and equal words stored apart get one each. The returned reference
    // outlives later insertions, since an unordered_map does not move its elements when it grows.
    const auto [at, added] = words_.try_emplace(utf8.data());
    if (added) at->second = encoder_.text(utf8);
    return at->second;
}

void write_almanac_item(OutputWriter& out, const OutputForm& form, AlmanacEncoder& encoder, const Almanac& almanac,
                        const TermCountedDays& counted, AlmanacItem item) {
    if (form.encoding == TextEncoding::ascii) return write_english(out, almanac, counted, item);
    if (item == AlmanacItem::yi) return write_chinese_words(out, encoder, "宜", almanac.yi);
    if (item == AlmanacItem::ji) return write_chinese_words(out, encoder, "忌", almanac.ji);
    // This text is a temporary, so it must go through text() and not word(): a later string could
    // occupy the same address and be given the earlier one's conversion.
    out.literal(encoder.text(chinese_text(almanac, counted, item)));
}

}  // namespace moonleaf
