// The Chinese names of the calendar in Latin letters: the solar terms, the
// heavenly stems and the earthly branches in pinyin, without tone marks, and
// what each solar term means in English.
#pragma once

#include <array>
#include <cstddef>
#include <string>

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

// The lunar months 1..12 and days 1..30 as words are written in pinyin:
// 八月十五 "Bayue shiwu", 闰六月初九 "Run liuyue chujiu". Entries 0 are empty.
inline constexpr std::array<const char*, 13> lunar_month_pinyin = {
    "",       "Zhengyue", "Eryue",  "Sanyue", "Siyue",    "Wuyue",    "Liuyue",
    "Qiyue", "Bayue",    "Jiuyue", "Shiyue", "Shiyiyue", "Shi'eryue"};

inline constexpr std::array<const char*, 31> lunar_day_pinyin = {
    "",
    "chuyi",  "chu'er",  "chusan",  "chusi",  "chuwu",  "chuliu",  "chuqi",  "chuba",  "chujiu",  "chushi",
    "shiyi",  "shi'er",  "shisan",  "shisi",  "shiwu",  "shiliu",  "shiqi",  "shiba",  "shijiu",  "ershi",
    "nianyi", "nian'er", "niansan", "niansi", "nianwu", "nianliu", "nianqi", "nianba", "nianjiu", "sanshi"};

inline constexpr std::array<const char*, 10> stem_pinyin = {"Jia", "Yi",   "Bing", "Ding", "Wu",
                                                            "Ji",  "Geng", "Xin",  "Ren",  "Gui"};

inline constexpr std::array<const char*, 12> branch_pinyin = {"Zi", "Chou", "Yin",  "Mao", "Chen", "Si",
                                                              "Wu", "Wei",  "Shen", "You", "Xu",   "Hai"};

// A stem and branch as one word: 丙午 "Bingwu".
inline std::string pillar_pinyin(int stem, int branch) {
    std::string word = stem_pinyin[static_cast<std::size_t>(stem)];
    const std::string branch_word = branch_pinyin[static_cast<std::size_t>(branch)];
    word += static_cast<char>(branch_word[0] - 'A' + 'a');
    return word + branch_word.substr(1);
}

}  // namespace moonleaf
