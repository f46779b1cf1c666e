// Glyph strings as UTF-8 in both scripts, checked against the phrases they
// are made from.
#include <gtest/gtest.h>

#include "base/utf8.h"
#include "glyphs/phrases.h"
#include "glyphs/utf8_text.h"

namespace moonleaf {
namespace {

// One character stands for each encoded length, one to four bytes. U+00E9, for example, splits
// into the bits 00011 and 101001, and the prefixes 110 and 10 turn them into C3 A9.
TEST(Utf8Text, EncodesEveryLength) {
    const struct {
        char32_t character;
        const char* bytes;
    } cases[] = {{U'A', "A"}, {U'\u00e9', "\xc3\xa9"}, {U'\u3000', "\xe3\x80\x80"}, {U'\U0001F319', "\xf0\x9f\x8c\x99"}};
    for (const auto& c : cases) {
        std::string text;
        append_utf8(text, c.character);
        EXPECT_EQ(text, c.bytes) << static_cast<unsigned>(c.character);
    }
}

// Lunar names are indexed by their own number: entry 11 is the eleventh month, entry 21 the 21st
// day. Phrases without a separate traditional form must come out alike in both scripts.
TEST(Utf8Text, PhrasesInBothScripts) {
    const struct {
        GlyphString glyphs;
        const char* simplified;
        const char* traditional;
    } cases[] = {
        {term_names[3], "惊蛰", "驚蟄"},
        {term_names[9], "芒种", "芒種"},
        {leap_mark, "闰", "閏"},
        {lunar_month_names[11], "十一月", "十一月"},
        {lunar_day_names[21], "廿一", "廿一"},
        {blank_mark, "\u3000", "\u3000"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(glyphs_to_utf8(c.glyphs, ChineseScript::simplified), c.simplified);
        EXPECT_EQ(glyphs_to_utf8(c.glyphs, ChineseScript::traditional), c.traditional);
    }
}

}  // namespace
}  // namespace moonleaf
