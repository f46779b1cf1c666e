// GENERATED FILE, do not edit: written by tools/glyph_bitmaps/render_glyphs from
// its list of characters (see tools/glyph_bitmaps/README.md to regenerate it).
//
// The glyph set: entry i is glyph number i + 1. Each entry holds the character
// drawn (the simplified form), the form its BIG-5 code stands for, and its GB
// 2312 code (EUC form) and BIG-5 code (lead byte in the high half). Their
// bitmaps, rendered from a font, are entry i of glyph_bitmap_list.h.
#pragma once

#include <array>
#include <cstdint>

namespace moonleaf {

struct GlyphListEntry {
    char32_t character;
    char32_t traditional;
    std::uint16_t gb_code;
    std::uint16_t big5_code;
};

inline constexpr std::array<GlyphListEntry, 69> glyph_list{{
    {U'\u4e00', U'\u4e00', 0xd2bb, 0xa440},  // glyph 1 (01): 一
    {U'\u4e8c', U'\u4e8c', 0xb6fe, 0xa447},  // glyph 2 (02): 二
    {U'\u4e09', U'\u4e09', 0xc8fd, 0xa454},  // glyph 3 (03): 三
    {U'\u56db', U'\u56db', 0xcbc4, 0xa57c},  // glyph 4 (04): 四
    {U'\u4e94', U'\u4e94', 0xcee5, 0xa4ad},  // glyph 5 (05): 五
    {U'\u516d', U'\u516d', 0xc1f9, 0xa4bb},  // glyph 6 (06): 六
    {U'\u4e03', U'\u4e03', 0xc6df, 0xa443},  // glyph 7 (07): 七
    {U'\u516b', U'\u516b', 0xb0cb, 0xa44b},  // glyph 8 (08): 八
    {U'\u4e5d', U'\u4e5d', 0xbec5, 0xa445},  // glyph 9 (09): 九
    {U'\u5341', U'\u5341', 0xcaae, 0xa451},  // glyph 10 (0a): 十
    {U'\u5eff', U'\u5eff', 0xd8a5, 0xa4dc},  // glyph 11 (0b): 廿
    {U'\u6708', U'\u6708', 0xd4c2, 0xa4eb},  // glyph 12 (0c): 月
    {U'\u521d', U'\u521d', 0xb3f5, 0xaaec},  // glyph 13 (0d): 初
    {U'\u6b63', U'\u6b63', 0xd5fd, 0xa5bf},  // glyph 14 (0e): 正
    {U'\u95f0', U'\u958f', 0xc8f2, 0xb67c},  // glyph 15 (0f): 闰, BIG-5 閏
    {U'\u767d', U'\u767d', 0xb0d7, 0xa5d5},  // glyph 16 (10): 白
    {U'\u5904', U'\u8655', 0xb4a6, 0xb342},  // glyph 17 (11): 处, BIG-5 處
    {U'\u6625', U'\u6625', 0xb4ba, 0xac4b},  // glyph 18 (12): 春
    {U'\u5927', U'\u5927', 0xb4f3, 0xa46a},  // glyph 19 (13): 大
    {U'\u51ac', U'\u51ac', 0xb6ac, 0xa556},  // glyph 20 (14): 冬
    {U'\u5206', U'\u5206', 0xb7d6, 0xa4c0},  // glyph 21 (15): 分
    {U'\u8c37', U'\u7a40', 0xb9c8, 0xbd5c},  // glyph 22 (16): 谷, BIG-5 穀
    {U'\u5bd2', U'\u5bd2', 0xbaae, 0xb448},  // glyph 23 (17): 寒
    {U'\u964d', U'\u964d', 0xbdb5, 0xadb0},  // glyph 24 (18): 降
    {U'\u60ca', U'\u9a5a', 0xbeaa, 0xc5e5},  // glyph 25 (19): 惊, BIG-5 驚
    {U'\u7acb', U'\u7acb', 0xc1a2, 0xa5df},  // glyph 26 (1a): 立
    {U'\u9732', U'\u9732', 0xc2b6, 0xc553},  // glyph 27 (1b): 露
    {U'\u8292', U'\u8292', 0xc3a2, 0xa87e},  // glyph 28 (1c): 芒
    {U'\u6ee1', U'\u6eff', 0xc2fa, 0xbaa1},  // glyph 29 (1d): 满, BIG-5 滿
    {U'\u660e', U'\u660e', 0xc3f7, 0xa9fa},  // glyph 30 (1e): 明
    {U'\u6e05', U'\u6e05', 0xc7e5, 0xb24d},  // glyph 31 (1f): 清
    {U'\u79cb', U'\u79cb', 0xc7ef, 0xacee},  // glyph 32 (20): 秋
    {U'\u6691', U'\u6691', 0xcaee, 0xb4bb},  // glyph 33 (21): 暑
    {U'\u971c', U'\u971c', 0xcbaa, 0xc1f7},  // glyph 34 (22): 霜
    {U'\u6c34', U'\u6c34', 0xcbae, 0xa4f4},  // glyph 35 (23): 水
    {U'\u590f', U'\u590f', 0xcfc4, 0xae4c},  // glyph 36 (24): 夏
    {U'\u5c0f', U'\u5c0f', 0xd0a1, 0xa470},  // glyph 37 (25): 小
    {U'\u96ea', U'\u96ea', 0xd1a9, 0xb3b7},  // glyph 38 (26): 雪
    {U'\u96e8', U'\u96e8', 0xd3ea, 0xab42},  // glyph 39 (27): 雨
    {U'\u86f0', U'\u87c4', 0xd5dd, 0xee68},  // glyph 40 (28): 蛰, BIG-5 蟄
    {U'\u81f3', U'\u81f3', 0xd6c1, 0xa6dc},  // glyph 41 (29): 至
    {U'\u79cd', U'\u7a2e', 0xd6d6, 0xbad8},  // glyph 42 (2a): 种, BIG-5 種
    {U'\u7532', U'\u7532', 0xbcd7, 0xa5d2},  // glyph 43 (2b): 甲
    {U'\u4e59', U'\u4e59', 0xd2d2, 0xa441},  // glyph 44 (2c): 乙
    {U'\u4e19', U'\u4e19', 0xb1fb, 0xa4fe},  // glyph 45 (2d): 丙
    {U'\u4e01', U'\u4e01', 0xb6a1, 0xa442},  // glyph 46 (2e): 丁
    {U'\u620a', U'\u620a', 0xceec, 0xa5b3},  // glyph 47 (2f): 戊
    {U'\u5df1', U'\u5df1', 0xbcba, 0xa476},  // glyph 48 (30): 己
    {U'\u5e9a', U'\u5e9a', 0xb8fd, 0xa9b0},  // glyph 49 (31): 庚
    {U'\u8f9b', U'\u8f9b', 0xd0c1, 0xa8af},  // glyph 50 (32): 辛
    {U'\u58ec', U'\u58ec', 0xc8c9, 0xa4d0},  // glyph 51 (33): 壬
    {U'\u7678', U'\u7678', 0xb9ef, 0xacd1},  // glyph 52 (34): 癸
    {U'\u5b50', U'\u5b50', 0xd7d3, 0xa46c},  // glyph 53 (35): 子
    {U'\u4e11', U'\u4e11', 0xb3f3, 0xa4a1},  // glyph 54 (36): 丑
    {U'\u5bc5', U'\u5bc5', 0xd2fa, 0xb147},  // glyph 55 (37): 寅
    {U'\u536f', U'\u536f', 0xc3ae, 0xa566},  // glyph 56 (38): 卯
    {U'\u8fb0', U'\u8fb0', 0xb3bd, 0xa8b0},  // glyph 57 (39): 辰
    {U'\u5df3', U'\u5df3', 0xcbc8, 0xa478},  // glyph 58 (3a): 巳
    {U'\u5348', U'\u5348', 0xcee7, 0xa4c8},  // glyph 59 (3b): 午
    {U'\u672a', U'\u672a', 0xceb4, 0xa5bc},  // glyph 60 (3c): 未
    {U'\u7533', U'\u7533', 0xc9ea, 0xa5d3},  // glyph 61 (3d): 申
    {U'\u9149', U'\u9149', 0xd3cf, 0xa8bb},  // glyph 62 (3e): 酉
    {U'\u620c', U'\u620c', 0xd0e7, 0xa6a6},  // glyph 63 (3f): 戌
    {U'\u4ea5', U'\u4ea5', 0xbaa5, 0xa5e8},  // glyph 64 (40): 亥
    {U'\u3000', U'\u3000', 0xa1a1, 0xa140},  // glyph 65 (41): ideographic space
    {U'\u5e74', U'\u5e74', 0xc4ea, 0xa67e},  // glyph 66 (42): 年
    {U'\u65e5', U'\u65e5', 0xc8d5, 0xa4e9},  // glyph 67 (43): 日
    {U'\u4f11', U'\u4f11', 0xd0dd, 0xa5f0},  // glyph 68 (44): 休
    {U'\u73ed', U'\u73ed', 0xb0e0, 0xaf5a},  // glyph 69 (45): 班
}};

}  // namespace moonleaf
