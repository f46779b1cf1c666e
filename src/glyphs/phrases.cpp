// The fixed Chinese phrases. Each is written as its characters and turned at
// compile time into a zero-terminated string of glyph numbers, so the phrases
// follow the glyph list and a character missing from it fails to compile.
#include "glyphs/phrases.h"

#include <cstddef>

namespace moonleaf {
namespace {

// Glyph strings of up to Length - 1 glyphs, one per text.
template <std::size_t Length, std::size_t N>
constexpr std::array<std::array<std::uint8_t, Length>, N> glyph_strings(const char32_t* const (&texts)[N]) {
    std::array<std::array<std::uint8_t, Length>, N> strings{};
    for (std::size_t i = 0; i < N; ++i) {
        std::size_t k = 0;
        for (const char32_t* c = texts[i]; *c != 0; ++c) {
            if (k + 1 >= Length) throw "phrase too long";
            strings[i][k++] = glyph_number(*c);
        }
    }
    return strings;
}

template <std::size_t Length, std::size_t N>
constexpr std::array<GlyphString, N> pointers(const std::array<std::array<std::uint8_t, Length>, N>& strings) {
    std::array<GlyphString, N> result{};
    for (std::size_t i = 0; i < N; ++i) result[i] = strings[i].data();
    return result;
}

constexpr const char32_t* single_texts[] = {U"\u3000", U"年", U"闰", U"休", U"班", U"大", U"小"};

// 月 alone, then the months.
constexpr const char32_t* month_texts[] = {
    U"月",   U"正月", U"二月", U"三月", U"四月",   U"五月",  U"六月",
    U"七月", U"八月", U"九月", U"十月", U"十一月", U"十二月",
};

// 日 alone, then the days of a lunar month.
constexpr const char32_t* day_texts[] = {
    U"日",
    U"初一", U"初二", U"初三", U"初四", U"初五", U"初六", U"初七", U"初八", U"初九", U"初十",
    U"十一", U"十二", U"十三", U"十四", U"十五", U"十六", U"十七", U"十八", U"十九", U"二十",
    U"廿一", U"廿二", U"廿三", U"廿四", U"廿五", U"廿六", U"廿七", U"廿八", U"廿九", U"三十",
};

// Term 1 is the start of spring (about 4 February); entry 0 is empty.
constexpr const char32_t* term_texts[] = {
    U"",
    U"立春", U"雨水", U"惊蛰", U"春分", U"清明", U"谷雨", U"立夏", U"小满",
    U"芒种", U"夏至", U"小暑", U"大暑", U"立秋", U"处暑", U"白露", U"秋分",
    U"寒露", U"霜降", U"立冬", U"小雪", U"大雪", U"冬至", U"小寒", U"大寒",
};

constexpr const char32_t* stem_texts[] = {U"甲", U"乙", U"丙", U"丁", U"戊", U"己", U"庚", U"辛", U"壬", U"癸"};

constexpr const char32_t* branch_texts[] = {U"子", U"丑", U"寅", U"卯", U"辰", U"巳",
                                            U"午", U"未", U"申", U"酉", U"戌", U"亥"};

constexpr auto single_strings = glyph_strings<2>(single_texts);
constexpr auto month_strings = glyph_strings<4>(month_texts);
constexpr auto day_strings = glyph_strings<3>(day_texts);
constexpr auto term_strings = glyph_strings<3>(term_texts);
constexpr auto stem_strings = glyph_strings<2>(stem_texts);
constexpr auto branch_strings = glyph_strings<2>(branch_texts);

}  // namespace

constinit const GlyphString blank_mark = single_strings[0].data();
constinit const GlyphString year_mark = single_strings[1].data();
constinit const GlyphString leap_mark = single_strings[2].data();
constinit const GlyphString day_off_badge = single_strings[3].data();
constinit const GlyphString working_day_badge = single_strings[4].data();
constinit const GlyphString long_month_mark = single_strings[5].data();
constinit const GlyphString short_month_mark = single_strings[6].data();
constinit const std::array<GlyphString, 13> lunar_month_names = pointers(month_strings);
constinit const std::array<GlyphString, 31> lunar_day_names = pointers(day_strings);
constinit const std::array<GlyphString, 25> term_names = pointers(term_strings);
constinit const std::array<GlyphString, 10> stem_names = pointers(stem_strings);
constinit const std::array<GlyphString, 12> branch_names = pointers(branch_strings);

}  // namespace moonleaf
