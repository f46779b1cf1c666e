#include <gtest/gtest.h>

#include <chrono>
#include <set>
#include <string>
#include <string_view>

#include "almanac/almanac.h"
#include "almanac/almanac_english.h"
#include "almanac/almanac_word_tables.h"
#include "calendar/day_computation.h"

namespace moonleaf {
namespace {

// Plain pinyin: lower-case letters, an apostrophe only between syllables.
bool plain_pinyin(std::string_view text) {
    if (text.empty() || text.front() == '\'' || text.back() == '\'') return false;
    for (char c : text)
        if (!((c >= 'a' && c <= 'z') || c == '\'')) return false;
    return true;
}

bool ascii_words(std::string_view text) {
    if (text.empty()) return false;
    for (char c : text)
        if (!((c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || c == ' ')) return false;
    return true;
}

// Every word that a list of 宜, 忌, 吉神 or 凶煞 can hold has its pinyin.
TEST(AlmanacEnglish, EveryWordOfTheTablesHasItsPinyin) {
    for (std::string_view word : almanac_tables::yi_ji_words)
        EXPECT_TRUE(plain_pinyin(almanac_word_pinyin(word))) << word << ": '" << almanac_word_pinyin(word) << "'";
    for (std::string_view word : almanac_tables::spirit_words)
        EXPECT_TRUE(plain_pinyin(almanac_word_pinyin(word))) << word << ": '" << almanac_word_pinyin(word) << "'";
    const struct {
        std::string_view word, pinyin;
    } known[] = {{"祭祀", "jisi"},     {"出行", "chuxing"},         {"安碓磑", "anduiwei"}, {"诸事不宜", "zhushibuyi"},
                 {"天恩", "tian'en"}, {"阳破阴冲", "yangpoyinchong"}, {"解除", "jiechu"},     {"无", "wu"}};
    for (const auto& k : known) EXPECT_EQ(almanac_word_pinyin(k.word), k.pinyin) << k.word;
    // Not a word of the lists, nor a part or an extension of one.
    for (std::string_view other : {"", "祭", "祭祀祈福", "Jisi"}) EXPECT_EQ(almanac_word_pinyin(other), "") << other;
}

// Two years of days meet every officer, spirit, lodge, direction and clash:
// each has an English name, and distinct Chinese names have distinct ones.
TEST(AlmanacEnglish, EveryNameOfTheDaysHasItsEnglish) {
    std::set<std::string> officers, spirits, lodges, directions, clashes;
    std::set<std::string_view> officer_names, spirit_names, lodge_names;
    for (std::chrono::sys_days d{date_of(2025, 1, 1)}; d <= std::chrono::sys_days{date_of(2026, 12, 31)};
         d += std::chrono::days{1}) {
        const Almanac a = almanac_of(day_info_of(Date{d}));
        for (std::string_view english : {officer_english(a.officer), spirit_english(a.spirit),
                                         path_english(a.spirit_path), luck_english(a.spirit_luck),
                                         lodge_english(a.lodge), luck_english(a.lodge_luck), direction_english(a.sha),
                                         direction_english(a.joy), direction_english(a.fortune),
                                         direction_english(a.wealth), direction_english(a.yang_noble),
                                         direction_english(a.yin_noble), animal_english(a.clash_animal)})
            ASSERT_TRUE(ascii_words(english)) << a.officer << a.spirit << a.lodge << a.sha << a.joy << " '" << english
                                              << "'";
        officers.insert(std::string(a.officer));
        officer_names.insert(officer_english(a.officer));
        spirits.insert(std::string(a.spirit));
        spirit_names.insert(spirit_english(a.spirit));
        lodges.insert(std::string(a.lodge));
        lodge_names.insert(lodge_english(a.lodge));
        directions.insert(std::string(a.sha));
        clashes.insert(clash_english(a));
    }
    EXPECT_EQ(officers.size(), 12u);
    EXPECT_EQ(officer_names.size(), 12u);
    EXPECT_EQ(spirits.size(), 12u);
    EXPECT_EQ(spirit_names.size(), 12u);
    EXPECT_EQ(lodges.size(), 28u);
    EXPECT_EQ(lodge_names.size(), 28u);
    EXPECT_EQ(directions.size(), 4u);
    EXPECT_EQ(clashes.size(), 60u);
}

TEST(AlmanacEnglish, KnownNames) {
    EXPECT_EQ(officer_english("建"), "Establish");
    EXPECT_EQ(officer_english("闭"), "Close");
    EXPECT_EQ(spirit_english("青龙"), "Azure Dragon");
    EXPECT_EQ(path_english("黑道"), "black path");
    EXPECT_EQ(lodge_english("角"), "Horn");
    EXPECT_EQ(lodge_english("箕"), "Winnowing Basket");
    EXPECT_EQ(lodge_english("轸"), "Chariot");
    EXPECT_EQ(direction_english("正北"), "north");
    EXPECT_EQ(direction_english("西南"), "southwest");
    // The lodge 危 and the officer 危 are one character with two names.
    EXPECT_EQ(lodge_english("危"), "Rooftop");
    EXPECT_EQ(officer_english("危"), "Danger");
    EXPECT_EQ(officer_english("青龙"), "");
    // 2025-01-01 was a 庚午 day: it clashes with 甲子, the Rat.
    EXPECT_EQ(clash_english(almanac_of(day_info_of(date_of(2025, 1, 1)))), "Jiazi (Rat)");
}

}  // namespace
}  // namespace moonleaf
