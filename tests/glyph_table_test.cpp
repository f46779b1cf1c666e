#include <gtest/gtest.h>

#include <cstdio>
#include <cstring>
#include <fstream>
#include <string>
#include <string_view>
#include <vector>

#include "base/output_form.h"
#include "glyphs/glyph_bitmaps.h"
#include "glyphs/glyph_table.h"
#include "glyphs/phrases.h"
#include "glyphs/text_encoding.h"
#include "glyphs/utf8_text.h"
#include "support/run_program.h"

namespace moonleaf {
namespace {

// Zero ends a glyph string and is no glyph's number, so strlen counts glyphs, not bytes of
// converted text.
std::size_t glyph_length(GlyphString glyphs) { return std::strlen(reinterpret_cast<const char*>(glyphs)); }

std::string text_of(GlyphString glyphs, GlyphCodes encoding) {
    return std::string(glyphs_to_text(glyphs, encoding).view());
}

TEST(GlyphText, LeapMarkInEachEncoding) {
    // The pages' documents keep the ASCII encoding, and draw GB codes.
    const struct { OutputForm form; const char* bytes; } cases[] = {
        {gb_form, "\xC8\xF2"},   {hz_form, "\x48\x72"},         {big5_form, "\xB6\x7C"},
        {ascii_form, "\xC8\xF2"}, {postscript_form, "\xC8\xF2"}, {pcl_form, "\xC8\xF2"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(text_of(leap_mark, glyph_codes_of(c.form.encoding)), c.bytes) << static_cast<int>(c.form.encoding);
    }
}

TEST(GlyphText, ConversionCopiesEveryGlyphAndEndsAtZero) {
    EXPECT_EQ(text_of(lunar_month_names[11], GlyphCodes::gb), "\xCA\xAE\xD2\xBB\xD4\xC2");  // 十一月
    const std::uint8_t empty[] = {0};
    EXPECT_EQ(glyphs_to_text(empty, GlyphCodes::gb).c_str()[0], '\0');
    EXPECT_EQ(text_of(term_names[0], GlyphCodes::big5), "");
    // Nine glyphs fill the text; a longer string is cut rather than overrun it.
    const std::uint8_t eleven[] = {1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 1, 0};
    const GlyphText cut = glyphs_to_text(eleven, GlyphCodes::gb);
    EXPECT_EQ(cut.view().size(), 18u);
    EXPECT_EQ(std::strlen(cut.c_str()), 18u);
    EXPECT_EQ(cut.view().substr(16), "\xBE\xC5");  // 九, the ninth
}

TEST(GlyphText, EachConversionKeepsItsOwnText) {
    const GlyphText month = glyphs_to_text(lunar_month_names[1], GlyphCodes::gb);
    const GlyphText day = glyphs_to_text(lunar_day_names[30], GlyphCodes::big5);
    EXPECT_EQ(month.view(), "\xD5\xFD\xD4\xC2");  // 正月
    EXPECT_EQ(day.view(), "\xA4\x54\xA4\x51");    // 三十
}

TEST(GlyphTable, OnlyTheIdeographicSpaceIsBlank) {
    const int space = glyph_number(U'\u3000');
    for (int g = 1; g <= glyph_count; ++g) {
        int ink = 0;
        for (std::uint8_t byte : glyph_bitmaps[static_cast<std::size_t>(g)]) ink += __builtin_popcount(byte);
        if (g == space)
            EXPECT_EQ(ink, 0);
        else
            EXPECT_GT(ink, 20) << "glyph " << g;
    }
}

TEST(GlyphTable, EachCharacterHasOneNumber) {
    // Looking up each entry's character must lead back to the same entry. If two entries shared a
    // character, the lookup could name one of them at most and the other would fail.
    for (int g = 1; g <= glyph_count; ++g)
        EXPECT_EQ(glyph_number(glyph_table[static_cast<std::size_t>(g)].character), g) << "glyph " << g;
}

TEST(Phrases, Lengths) {
    // Entry 0 is the bare 月. Months 1 to 10 take one numeral before it, while 11 and 12 take two
    // (十一月), hence three glyphs.
    for (std::size_t m = 0; m < lunar_month_names.size(); ++m)
        EXPECT_EQ(glyph_length(lunar_month_names[m]), m == 0 ? 1u : m >= 11 ? 3u : 2u) << "month " << m;
    // Entry 0 is the bare 日; each day from 1 to 30 is written with two glyphs, 初一 as well as 三十.
    for (std::size_t d = 0; d < lunar_day_names.size(); ++d)
        EXPECT_EQ(glyph_length(lunar_day_names[d]), d == 0 ? 1u : 2u) << "day " << d;
    // Term numbers start at 1, and entry 0 is an empty string that stands for no term.
    for (std::size_t n = 0; n < term_names.size(); ++n)
        EXPECT_EQ(glyph_length(term_names[n]), n == 0 ? 0u : 2u) << "term " << n;
    for (GlyphString s : stem_names) EXPECT_EQ(glyph_length(s), 1u);
    for (GlyphString b : branch_names) EXPECT_EQ(glyph_length(b), 1u);
    EXPECT_EQ(lunar_month_names[0][0], glyph_number(U'月'));
    EXPECT_EQ(lunar_day_names[0][0], glyph_number(U'日'));
}

// Python's codecs are an independent reading of the code tables.
std::string run_python(const char* script, const std::string& input) {
    const auto result = testing::run_command({MOONLEAF_PYTHON, "-c", script}, input);
    // A failed run is recorded with Python's own message, and the output is returned all the same
    // for the caller to compare.
    EXPECT_EQ(result.status, 0) << result.err;
    return result.out;
}

std::string hex(std::uint32_t value, int digits) {
    char text[16];
    std::snprintf(text, sizeof text, "%0*x", digits, static_cast<unsigned>(value));
    return text;
}

std::string hex(const GlyphCode& code) { return hex(code[0], 2) + hex(code[1], 2); }

std::string hex(std::string_view bytes) {
    std::string text;
    // The cast keeps a byte such as C8 from being sign-extended where char is signed, which would
    // print ffffffc8 instead of c8.
    for (char byte : bytes) text += hex(static_cast<unsigned char>(byte), 2);
    return text;
}

// The GB codes stand for the simplified forms, the BIG-5 codes for the
// traditional ones (闰處驚滿蟄種穀 differ). HZ text is read as a stream would
// carry it: the glyph's text between the shifts "~{" and "~}".
TEST(GlyphTable, CodesDecodeToTheirCharactersInPythonsCodecs) {
    if (std::string(MOONLEAF_PYTHON).empty()) GTEST_SKIP() << "no Python";
    std::string lines;
    for (int g = 1; g <= glyph_count; ++g) {
        const GlyphRecord& glyph = glyph_table[static_cast<std::size_t>(g)];
        const std::uint8_t text[] = {static_cast<std::uint8_t>(g), 0};
        lines += std::to_string(g) + " " + hex(glyph.character, 4) + " " + hex(glyph.gb_code) + " " +
                 hex(glyph.traditional, 4) + " " + hex(glyph.big5_code) + " " +
                 hex("~{" + text_of(text, GlyphCodes::hz) + "~}") + "\n";
    }
    const std::string report = run_python(
        "import sys\n"
        "count = 0\n"
        "for line in sys.stdin:\n"
        "    g, simplified, gb, traditional, big5, hz = line.split()\n"
        "    count += 1\n"
        "    for form, code, codec in ((simplified, gb, 'gb2312'), (traditional, big5, 'big5'), (simplified, hz, 'hz')):\n"
        "        try:\n"
        "            read = bytes.fromhex(code).decode(codec)\n"
        "        except UnicodeDecodeError:\n"
        "            read = 'nothing'\n"
        "        if read != chr(int(form, 16)):\n"
        "            print('glyph', g, codec, code, 'reads as', ascii(read), 'not U+' + form.upper())\n"
        "print(count, 'glyphs')\n",
        lines);
    EXPECT_EQ(report, std::to_string(glyph_count) + " glyphs\n");
}

struct GeneratedGlyph {
    int number = 0;
    char32_t character = 0;
    std::vector<std::uint8_t> bitmap;
};

// Reads the generated glyph lists as the generator wrote them: in the list,
// a line of each entry's character and codes ending in "// glyph N"; in the
// bitmaps, a "// glyph N" line, then 24 rows of three bytes.
std::vector<GeneratedGlyph> read_generated_lists(const std::string& list_path, const std::string& bitmaps_path) {
    std::vector<GeneratedGlyph> glyphs;
    std::string line;
    std::ifstream list(list_path);
    while (std::getline(list, line)) {
        int number = 0;
        unsigned character = 0, traditional = 0, gb = 0, big5 = 0;
        if (std::sscanf(line.c_str(), "    {U'\\u%x', U'\\u%x', 0x%x, 0x%x},  // glyph %d (", &character,
                        &traditional, &gb, &big5, &number) == 5)
            glyphs.push_back({number, character, {}});
    }
    std::ifstream bitmaps(bitmaps_path);
    std::size_t at = 0;  // 1 + the entry the rows belong to
    while (std::getline(bitmaps, line)) {
        int number = 0;
        unsigned row[3];
        if (std::sscanf(line.c_str(), "    // glyph %d (", &number) == 1) {
            at = number >= 1 && static_cast<std::size_t>(number) <= glyphs.size() ? static_cast<std::size_t>(number) : 0;
            EXPECT_EQ(at, static_cast<std::size_t>(number)) << "a bitmap of no glyph of the list";
        } else if (at > 0 && std::sscanf(line.c_str(), "        0x%x, 0x%x, 0x%x,", &row[0], &row[1], &row[2]) == 3) {
            for (unsigned byte : row) glyphs[at - 1].bitmap.push_back(static_cast<std::uint8_t>(byte));
        }
    }
    return glyphs;
}

// The tables take character, codes and bitmap of glyph N from entry N of the
// generated lists. That the lists pair each character with its own rendering
// is checked by rerunning the generator (the glyph_list_is_generated test).
TEST(GlyphTable, EachGlyphIsItsEntryOfTheGeneratedLists) {
    const std::string glyphs = std::string(MOONLEAF_SOURCE_DIR) + "/src/glyphs/";
    const auto generated = read_generated_lists(glyphs + "glyph_list.h", glyphs + "glyph_bitmap_list.h");
    ASSERT_EQ(generated.size(), static_cast<std::size_t>(glyph_count));
    for (std::size_t i = 0; i < generated.size(); ++i) {
        const GeneratedGlyph& entry = generated[i];
        ASSERT_EQ(entry.number, static_cast<int>(i) + 1);
        EXPECT_EQ(glyph_table[i + 1].character, entry.character) << "glyph " << entry.number;
        EXPECT_EQ(std::vector<std::uint8_t>(glyph_bitmaps[i + 1].begin(), glyph_bitmaps[i + 1].end()), entry.bitmap)
            << "glyph " << entry.number;
    }
}

TEST(Phrases, ReadAsTheirNames) {
    if (std::string(MOONLEAF_PYTHON).empty()) GTEST_SKIP() << "no Python";
    std::string bytes;
    auto add = [&](GlyphString s) { bytes += text_of(s, GlyphCodes::gb) + "\n"; };
    for (GlyphString s : {blank_mark, year_mark, leap_mark}) add(s);
    for (GlyphString s : lunar_month_names) add(s);
    for (GlyphString s : lunar_day_names) add(s);
    for (GlyphString s : term_names) add(s);
    for (GlyphString s : stem_names) add(s);
    for (GlyphString s : branch_names) add(s);
    const std::string want =
        "\u3000 年 闰 "
        "月 正月 二月 三月 四月 五月 六月 七月 八月 九月 十月 十一月 十二月 "
        "日 初一 初二 初三 初四 初五 初六 初七 初八 初九 初十 十一 十二 十三 十四 十五 十六 十七 十八 十九 二十 "
        "廿一 廿二 廿三 廿四 廿五 廿六 廿七 廿八 廿九 三十 "
        " 立春 雨水 惊蛰 春分 清明 谷雨 立夏 小满 芒种 夏至 小暑 大暑 "
        "立秋 处暑 白露 秋分 寒露 霜降 立冬 小雪 大雪 冬至 小寒 大寒 "
        "甲 乙 丙 丁 戊 己 庚 辛 壬 癸 子 丑 寅 卯 辰 巳 午 未 申 酉 戌 亥";
    EXPECT_EQ(run_python("import sys\n"
                         "lines = sys.stdin.buffer.read().decode('gb2312').split('\\n')[:-1]\n"
                         "print(' '.join(lines), end='')\n",
                         bytes),
              want);
}

// The traditional script writes five of the terms with other characters, among
// them 穀雨 (grain rain), whose simplified 谷 is also a character of its own
// (valley) with a BIG-5 code of its own.
TEST(Phrases, TermsInTraditionalScript) {
    const std::string want =
        "立春 雨水 驚蟄 春分 清明 穀雨 立夏 小滿 芒種 夏至 小暑 大暑 "
        "立秋 處暑 白露 秋分 寒露 霜降 立冬 小雪 大雪 冬至 小寒 大寒";
    std::string utf8, big5;
    for (std::size_t n = 1; n < term_names.size(); ++n) {
        if (n > 1) utf8 += ' ';
        utf8 += glyphs_to_utf8(term_names[n], ChineseScript::traditional);
        big5 += text_of(term_names[n], GlyphCodes::big5) + "\n";
    }
    EXPECT_EQ(utf8, want);
    if (std::string(MOONLEAF_PYTHON).empty()) GTEST_SKIP() << "no Python";
    EXPECT_EQ(run_python("import sys\n"
                         "lines = sys.stdin.buffer.read().decode('big5').split('\\n')[:-1]\n"
                         "print(' '.join(lines), end='')\n",
                         big5),
              want);
}

}  // namespace
}  // namespace moonleaf
