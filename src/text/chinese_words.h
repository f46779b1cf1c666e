// The small words of the text forms in Chinese: whether a form heads in
// Chinese, the head of the week numbers' column, the weekday a line names.
// Taiwan, Hong Kong and Macau write 週 for the week where China writes 周.
#pragma once

#include <array>
#include <cstddef>
#include <string>
#include <string_view>

#include "base/output_mode.h"

namespace moonleaf {

// The text forms head in Chinese for a reader of a Chinese locale, in the
// UTF-8 codes; GB, BIG-5 and HZ files keep the English heads they always had.
constexpr bool heads_in_chinese(bool chinese_locale, OutputMode mode) {
    return chinese_locale && (mode == OutputMode::utf8_simplified || mode == OutputMode::utf8_traditional);
}

// Sunday first: the weekday heads of the grids, the same in both scripts.
inline constexpr std::array<std::string_view, 7> chinese_weekday_characters = {"日", "一", "二", "三", "四", "五", "六"};

// The week, 周, in the characters of the mode: 週 in traditional ones.
constexpr std::string_view week_word(OutputMode mode) {
    return mode == OutputMode::utf8_traditional ? "週" : "周";
}

// How a line of the agenda, of a note list or of -1 names its weekday:
// "Wed", or 周三 (週三) where the text forms head in Chinese.
enum class WeekdayWords { english, chinese };

constexpr WeekdayWords weekday_words(bool chinese_locale, OutputMode mode) {
    return heads_in_chinese(chinese_locale, mode) ? WeekdayWords::chinese : WeekdayWords::english;
}

// 周三, 週三: Sunday = 0. Four columns, one more than "Wed".
inline std::string chinese_weekday_name(unsigned weekday, OutputMode mode) {
    return std::string(week_word(mode)) + std::string(chinese_weekday_characters[weekday % 7]);
}

}  // namespace moonleaf
