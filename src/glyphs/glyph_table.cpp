// The glyph table: the GB 2312 and BIG-5 codes of the 67 characters, joined
// with the generated bitmaps. The whole table is built at compile time, so it
// is complete before any code runs and no initialisation order matters.
#include "glyphs/glyph_table.h"

#include "glyphs/glyph_bitmaps.h"

namespace moonleaf {
namespace {

struct GlyphCodes {
    std::uint16_t gb;    // EUC form, lead byte in the high half
    std::uint16_t big5;  // traditional form where one exists
};

// Glyph numbers 1..67 in order; the numbers are part of the output formats.
constexpr std::array<GlyphCodes, glyph_count> glyph_codes{{
    {0xD2BB, 0xA440}, {0xB6FE, 0xA447}, {0xC8FD, 0xA454}, {0xCBC4, 0xA57C},  // 一 二 三 四
    {0xCEE5, 0xA4AD}, {0xC1F9, 0xA4BB}, {0xC6DF, 0xA443}, {0xB0CB, 0xA44B},  // 五 六 七 八
    {0xBEC5, 0xA445}, {0xCAAE, 0xA451},                                      // 九 十
    {0xD8A5, 0xA4DC}, {0xD4C2, 0xA4EB}, {0xB3F5, 0xAAEC}, {0xD5FD, 0xA5BF},  // 廿 月 初 正
    {0xC8F2, 0xB67C},                                                        // 闰 (閏)
    {0xB0D7, 0xA5D5}, {0xB4A6, 0xB342}, {0xB4BA, 0xAC4B}, {0xB4F3, 0xA46A},  // 白 处(處) 春 大
    {0xB6AC, 0xA556}, {0xB7D6, 0xA4C0}, {0xB9C8, 0xA8A6}, {0xBAAE, 0xB448},  // 冬 分 谷 寒
    {0xBDB5, 0xADB0}, {0xBEAA, 0xC5E5}, {0xC1A2, 0xA5DF}, {0xC2B6, 0xC553},  // 降 惊(驚) 立 露
    {0xC3A2, 0xA87E}, {0xC2FA, 0xBAA1}, {0xC3F7, 0xA9FA}, {0xC7E5, 0xB24D},  // 芒 满(滿) 明 清
    {0xC7EF, 0xACEE}, {0xCAEE, 0xB4BB}, {0xCBAA, 0xC1F7}, {0xCBAE, 0xA4F4},  // 秋 暑 霜 水
    {0xCFC4, 0xAE4C}, {0xD0A1, 0xA470}, {0xD1A9, 0xB3B7}, {0xD3EA, 0xAB42},  // 夏 小 雪 雨
    {0xD5DD, 0xEE68}, {0xD6C1, 0xA6DC}, {0xD6D6, 0xBAD8},                    // 蛰(蟄) 至 种(種)
    {0xBCD7, 0xA5D2}, {0xD2D2, 0xA441}, {0xB1FB, 0xA4FE}, {0xB6A1, 0xA442},  // 甲 乙 丙 丁
    {0xCEEC, 0xA5B3}, {0xBCBA, 0xA476}, {0xB8FD, 0xA9B0}, {0xD0C1, 0xA8AF},  // 戊 己 庚 辛
    {0xC8C9, 0xA4D0}, {0xB9EF, 0xACD1},                                      // 壬 癸
    {0xD7D3, 0xA46C}, {0xB3F3, 0xA4A1}, {0xD2FA, 0xB147}, {0xC3AE, 0xA566},  // 子 丑 寅 卯
    {0xB3BD, 0xA8B0}, {0xCBC8, 0xA478}, {0xCEE7, 0xA4C8}, {0xCEB4, 0xA5BC},  // 辰 巳 午 未
    {0xC9EA, 0xA5D3}, {0xD3CF, 0xA8BB}, {0xD0E7, 0xA6A6}, {0xBAA5, 0xA5E8},  // 申 酉 戌 亥
    {0xA1A1, 0xA140}, {0xC4EA, 0xA67E}, {0xC8D5, 0xA4E9},                    // 　 年 日
}};

constexpr std::array<std::uint8_t, 2> code_bytes(std::uint16_t code) {
    return {static_cast<std::uint8_t>(code >> 8), static_cast<std::uint8_t>(code & 0xFF)};
}

constexpr std::array<GlyphRecord, glyph_count + 2> build_glyph_table() {
    std::array<GlyphRecord, glyph_count + 2> table{};  // index 0 and the end record stay zero
    for (int g = 1; g <= glyph_count; ++g) {
        const GlyphCodes& codes = glyph_codes[static_cast<std::size_t>(g - 1)];
        table[static_cast<std::size_t>(g)] = {code_bytes(codes.gb), code_bytes(codes.big5),
                                              builtin_glyph_bitmaps[static_cast<std::size_t>(g - 1)]};
    }
    return table;
}

constexpr std::array<GlyphRecord, glyph_count + 2> builtin_glyph_table = build_glyph_table();

static_assert(builtin_glyph_table[glyph_count + 1].gb_code[0] == 0, "the end record must end the walk");

}  // namespace

constinit std::array<GlyphRecord, glyph_count + 2> glyph_table = builtin_glyph_table;
constinit const std::array<std::array<std::uint8_t, glyph_bitmap_bytes>, glyph_count> glyph_bitmaps =
    builtin_glyph_bitmaps;

void reset_glyph_table() { glyph_table = builtin_glyph_table; }

}  // namespace moonleaf
