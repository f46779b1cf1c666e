// The Chinese names of the calendar in Latin letters: the solar terms, the
// heavenly stems and the earthly branches in pinyin, without tone marks, and
// what each solar term means in English.
#pragma once

#include <array>

namespace moonleaf {

// Term 1 is the start of spring (about 4 February); entry 0 is empty.
inline constexpr std::array<const char*, 25> term_pinyin = {
    "",
    "Lichun", "Yushui", "Jingzhe", "Chunfen", "Qingming", "Guyu", "Lixia", "Xiaoman",
    "Mangzhong", "Xiazhi", "Xiaoshu", "Dashu", "Liqiu", "Chushu", "Bailu", "Qiufen",
    "Hanlu", "Shuangjiang", "Lidong", "Xiaoxue", "Daxue", "Dongzhi", "Xiaohan", "Dahan",
};

inline constexpr std::array<const char*, 25> term_meanings = {
    "",
    "Start of Spring",  "Rain Water",     "Awakening of Insects", "Spring Equinox",
    "Clear and Bright", "Grain Rain",     "Start of Summer",      "Grain Buds",
    "Grain in Ear",     "Summer Solstice", "Minor Heat",          "Major Heat",
    "Start of Autumn",  "End of Heat",    "White Dew",            "Autumn Equinox",
    "Cold Dew",         "Frost's Descent", "Start of Winter",     "Minor Snow",
    "Major Snow",       "Winter Solstice", "Minor Cold",          "Major Cold",
};

inline constexpr std::array<const char*, 10> stem_pinyin = {"Jia", "Yi",   "Bing", "Ding", "Wu",
                                                            "Ji",  "Geng", "Xin",  "Ren",  "Gui"};

inline constexpr std::array<const char*, 12> branch_pinyin = {"Zi", "Chou", "Yin",  "Mao", "Chen", "Si",
                                                              "Wu", "Wei",  "Shen", "You", "Xu",   "Hai"};

}  // namespace moonleaf
