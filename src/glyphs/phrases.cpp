// The fixed Chinese phrases. Each is a zero-terminated string of glyph numbers
// (see the glyph order in glyph_table.cpp).
#include "glyphs/phrases.h"

namespace moonleaf {
namespace {

// Glyph numbers by role.
constexpr std::uint8_t ten = 10, twenty = 11, month = 12, first = 13, zheng = 14, leap = 15;
constexpr std::uint8_t space = 65, year = 66, day = 67;
constexpr std::uint8_t stem0 = 43, branch0 = 53;
constexpr std::uint8_t bai = 16, chu = 17, chun = 18, da = 19, dong = 20, fen = 21, gu = 22, han = 23,
                       jiang = 24, jing = 25, li = 26, lu = 27, mang = 28, man = 29, ming = 30,
                       qing = 31, qiu = 32, shu = 33, shuang = 34, shui = 35, xia = 36, xiao = 37,
                       xue = 38, yu = 39, zhe = 40, zhi = 41, zhong = 42;

constexpr std::uint8_t blank_text[] = {space, 0};
constexpr std::uint8_t year_text[] = {year, 0};
constexpr std::uint8_t leap_text[] = {leap, 0};

// 月, 正月, 二月 .. 十月, 十一月, 十二月.
constexpr std::uint8_t month_texts[13][4] = {
    {month, 0},    {zheng, month, 0}, {2, month, 0}, {3, month, 0}, {4, month, 0},
    {5, month, 0}, {6, month, 0},     {7, month, 0}, {8, month, 0}, {9, month, 0},
    {ten, month, 0}, {ten, 1, month, 0}, {ten, 2, month, 0},
};

// 日, then 初一 .. 初十, 十一 .. 十九, 二十, 廿一 .. 廿九, 三十.
constexpr std::uint8_t day_texts[31][3] = {
    {day, 0},
    {first, 1, 0},  {first, 2, 0},  {first, 3, 0},  {first, 4, 0},  {first, 5, 0},
    {first, 6, 0},  {first, 7, 0},  {first, 8, 0},  {first, 9, 0},  {first, ten, 0},
    {ten, 1, 0},    {ten, 2, 0},    {ten, 3, 0},    {ten, 4, 0},    {ten, 5, 0},
    {ten, 6, 0},    {ten, 7, 0},    {ten, 8, 0},    {ten, 9, 0},    {2, ten, 0},
    {twenty, 1, 0}, {twenty, 2, 0}, {twenty, 3, 0}, {twenty, 4, 0}, {twenty, 5, 0},
    {twenty, 6, 0}, {twenty, 7, 0}, {twenty, 8, 0}, {twenty, 9, 0}, {3, ten, 0},
};

// Term 1 is the start of spring (about 4 February); entry 0 is empty.
constexpr std::uint8_t term_texts[25][3] = {
    {0},
    {li, chun, 0},    {yu, shui, 0},   {jing, zhe, 0},  {chun, fen, 0},   // 立春 雨水 惊蛰 春分
    {qing, ming, 0},  {gu, yu, 0},     {li, xia, 0},    {xiao, man, 0},   // 清明 谷雨 立夏 小满
    {mang, zhong, 0}, {xia, zhi, 0},   {xiao, shu, 0},  {da, shu, 0},     // 芒种 夏至 小暑 大暑
    {li, qiu, 0},     {chu, shu, 0},   {bai, lu, 0},    {qiu, fen, 0},    // 立秋 处暑 白露 秋分
    {han, lu, 0},     {shuang, jiang, 0}, {li, dong, 0}, {xiao, xue, 0},  // 寒露 霜降 立冬 小雪
    {da, xue, 0},     {dong, zhi, 0},  {xiao, han, 0},  {da, han, 0},     // 大雪 冬至 小寒 大寒
};

constexpr std::uint8_t stem_texts[10][2] = {
    {stem0 + 0, 0}, {stem0 + 1, 0}, {stem0 + 2, 0}, {stem0 + 3, 0}, {stem0 + 4, 0},
    {stem0 + 5, 0}, {stem0 + 6, 0}, {stem0 + 7, 0}, {stem0 + 8, 0}, {stem0 + 9, 0},
};

constexpr std::uint8_t branch_texts[12][2] = {
    {branch0 + 0, 0}, {branch0 + 1, 0}, {branch0 + 2, 0},  {branch0 + 3, 0},
    {branch0 + 4, 0}, {branch0 + 5, 0}, {branch0 + 6, 0},  {branch0 + 7, 0},
    {branch0 + 8, 0}, {branch0 + 9, 0}, {branch0 + 10, 0}, {branch0 + 11, 0},
};

template <std::size_t N, std::size_t L>
constexpr std::array<GlyphString, N> pointers(const std::uint8_t (&texts)[N][L]) {
    std::array<GlyphString, N> result{};
    for (std::size_t i = 0; i < N; ++i) result[i] = texts[i];
    return result;
}

}  // namespace

constinit const GlyphString blank_mark = blank_text;
constinit const GlyphString year_mark = year_text;
constinit const GlyphString leap_mark = leap_text;
constinit const std::array<GlyphString, 13> lunar_month_names = pointers(month_texts);
constinit const std::array<GlyphString, 31> lunar_day_names = pointers(day_texts);
constinit const std::array<GlyphString, 25> term_names = pointers(term_texts);
constinit const std::array<GlyphString, 10> stem_names = pointers(stem_texts);
constinit const std::array<GlyphString, 12> branch_names = pointers(branch_texts);

}  // namespace moonleaf
