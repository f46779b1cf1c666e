// The almanac in English: the names of the 建除 officers, the duty spirits
// with their 黄道 and 黑道, the 28 lodges, the directions and the animals,
// and the words of 宜, 忌, the 吉神 and the 凶煞 in pinyin. The 宜 and 忌
// words are kept as Chinese terms of art: their English glosses differ from
// book to book, their pinyin does not.
//
// Each function takes a text of the almanac (almanac.h), in UTF-8, and gives
// plain ASCII; a text that is not of its kind gives an empty view.
#pragma once

#include <string>
#include <string_view>

#include "almanac/almanac.h"

namespace moonleaf {

std::string_view officer_english(std::string_view officer);      // 建: Establish
std::string_view spirit_english(std::string_view spirit);        // 青龙: Azure Dragon
std::string_view path_english(std::string_view path);            // 黄道: yellow path
std::string_view luck_english(std::string_view luck);            // 吉: lucky
std::string_view lodge_english(std::string_view lodge);          // 角: Horn
std::string_view direction_english(std::string_view direction);  // 东, 正东: east; 东北: northeast
std::string_view animal_english(std::string_view animal);        // 虎: Tiger

// 祭祀: jisi; 天恩: tian'en. Every word of the almanac's lists has one.
std::string_view almanac_word_pinyin(std::string_view word);

// 冲 in English: "Gengyin (Tiger)".
std::string clash_english(const Almanac& almanac);

}  // namespace moonleaf
