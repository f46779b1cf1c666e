#include <gtest/gtest.h>

#include <cstring>
#include <string>

#include "base/run_settings.h"
#include "glyphs/glyph_table.h"
#include "glyphs/phrases.h"
#include "glyphs/text_encoding.h"
#include "support/run_program.h"

namespace moonleaf {
namespace {

// Each test starts and ends with the built-in table and the GB column.
class GlyphTest : public ::testing::Test {
protected:
    void SetUp() override { restore(); }
    void TearDown() override { restore(); }
    static void restore() {
        reset_glyph_table();
        encoding_column = 0;
        settings.output_mode = OutputMode::ascii;
    }
    static std::string convert_in(OutputMode mode, GlyphString glyphs) {
        settings.output_mode = mode;
        select_text_encoding();
        return glyphs_to_text(glyphs);
    }
};

std::size_t glyph_length(GlyphString glyphs) { return std::strlen(reinterpret_cast<const char*>(glyphs)); }

TEST_F(GlyphTest, LeapMarkInEachMode) {
    const struct { OutputMode mode; const char* bytes; } cases[] = {
        {OutputMode::gb, "\xC8\xF2"},   {OutputMode::hz, "\x48\x72"},         {OutputMode::big5, "\xB6\x7C"},
        {OutputMode::ascii, "\xC8\xF2"}, {OutputMode::postscript, "\xC8\xF2"}, {OutputMode::pcl, "\xC8\xF2"},
    };
    for (const auto& c : cases) {
        restore();
        EXPECT_EQ(convert_in(c.mode, leap_mark), c.bytes) << static_cast<int>(c.mode);
    }
}

TEST_F(GlyphTest, ConversionCopiesEveryGlyphAndEndsAtZero) {
    EXPECT_EQ(convert_in(OutputMode::gb, lunar_month_names[11]), "\xCA\xAE\xD2\xBB\xD4\xC2");  // 十一月
    const std::uint8_t empty[] = {0};
    EXPECT_EQ(glyphs_to_text(empty)[0], '\0');
    EXPECT_EQ(glyphs_to_text(term_names[0])[0], '\0');
    // Nine glyphs fill the buffer; a longer string is cut rather than overrun it.
    const std::uint8_t eleven[] = {1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 1, 0};
    EXPECT_EQ(std::strlen(glyphs_to_text(eleven)), 18u);
}

TEST_F(GlyphTest, HzPreparationKeepsCodesSevenBitAndTheEndRecord) {
    settings.output_mode = OutputMode::hz;
    select_text_encoding();
    EXPECT_EQ(encoding_column, 0);
    for (int g = 1; g <= glyph_count; ++g) {
        for (std::uint8_t byte : glyph_table[g].gb_code) {
            EXPECT_GE(byte, 0x21) << "glyph " << g;
            EXPECT_LE(byte, 0x7E) << "glyph " << g;
        }
        EXPECT_GE(glyph_table[g].big5_code[0], 0xA1) << "BIG-5 left as stored, glyph " << g;
    }
    int visited = 0;
    for (int g = 1; glyph_table[g].gb_code[0] != 0; ++g) ++visited;
    EXPECT_EQ(visited, glyph_count);

    reset_glyph_table();
    EXPECT_EQ(glyph_table[15].gb_code[0], 0xC8);
    EXPECT_EQ(glyph_table[15].gb_code[1], 0xF2);
}

TEST_F(GlyphTest, OnlyTheIdeographicSpaceIsBlank) {
    for (int g = 1; g <= glyph_count; ++g) {
        const auto& bitmap = glyph_table[g].bitmap;
        int ink = 0;
        for (std::uint8_t byte : bitmap) ink += __builtin_popcount(byte);
        if (g == 65)
            EXPECT_EQ(ink, 0);
        else
            EXPECT_GT(ink, 20) << "glyph " << g;
        EXPECT_EQ(bitmap, glyph_bitmaps[g - 1]) << "glyph " << g;
    }
}

TEST_F(GlyphTest, PhraseLengths) {
    for (std::size_t m = 0; m < lunar_month_names.size(); ++m)
        EXPECT_EQ(glyph_length(lunar_month_names[m]), m == 0 ? 1u : m >= 11 ? 3u : 2u) << "month " << m;
    for (std::size_t d = 0; d < lunar_day_names.size(); ++d)
        EXPECT_EQ(glyph_length(lunar_day_names[d]), d == 0 ? 1u : 2u) << "day " << d;
    for (std::size_t n = 0; n < term_names.size(); ++n)
        EXPECT_EQ(glyph_length(term_names[n]), n == 0 ? 0u : 2u) << "term " << n;
    for (GlyphString s : stem_names) EXPECT_EQ(glyph_length(s), 1u);
    for (GlyphString b : branch_names) EXPECT_EQ(glyph_length(b), 1u);
    EXPECT_EQ(lunar_month_names[0][0], 12);  // 月 alone
    EXPECT_EQ(lunar_day_names[0][0], 67);    // 日 alone
}

// Python's codecs are an independent reading of the code tables.
std::string decode_with_python(const char* script, const std::string& bytes) {
    const auto result = testing::run_command({MOONLEAF_PYTHON, "-c", script}, bytes);
    EXPECT_EQ(result.status, 0) << result.err;
    return result.out;
}

TEST_F(GlyphTest, CodesDecodeToTheListedCharacters) {
    if (std::string(MOONLEAF_PYTHON).empty()) GTEST_SKIP() << "no Python";
    // Glyphs 1..67: the GB codes stand for the simplified forms, the BIG-5
    // codes for the traditional ones (闰處驚滿蟄種 differ).
    const std::string simplified =
        "一二三四五六七八九十廿月初正闰白处春大冬分谷寒降惊立露芒满明清秋暑霜水夏小雪雨蛰至种"
        "甲乙丙丁戊己庚辛壬癸子丑寅卯辰巳午未申酉戌亥\u3000年日";
    const std::string traditional =
        "一二三四五六七八九十廿月初正閏白處春大冬分谷寒降驚立露芒滿明清秋暑霜水夏小雪雨蟄至種"
        "甲乙丙丁戊己庚辛壬癸子丑寅卯辰巳午未申酉戌亥\u3000年日";
    std::string gb, big5;
    for (int g = 1; g <= glyph_count; ++g) {
        gb.append(reinterpret_cast<const char*>(glyph_table[g].gb_code.data()), 2);
        big5.append(reinterpret_cast<const char*>(glyph_table[g].big5_code.data()), 2);
    }
    EXPECT_EQ(decode_with_python("import sys\n"
                                 "gb, big5 = sys.stdin.buffer.read().split(b'\\n')\n"
                                 "print(gb.decode('gb2312'))\n"
                                 "print(big5.decode('big5'))\n",
                                 gb + "\n" + big5),
              simplified + "\n" + traditional + "\n");
}

TEST_F(GlyphTest, PhrasesReadAsTheirNames) {
    if (std::string(MOONLEAF_PYTHON).empty()) GTEST_SKIP() << "no Python";
    std::string bytes;
    auto add = [&](GlyphString s) { bytes += std::string(glyphs_to_text(s)) + "\n"; };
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
    EXPECT_EQ(decode_with_python("import sys\n"
                                 "lines = sys.stdin.buffer.read().decode('gb2312').split('\\n')[:-1]\n"
                                 "print(' '.join(lines), end='')\n",
                                 bytes),
              want);
}

}  // namespace
}  // namespace moonleaf
