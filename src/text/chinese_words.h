// The small words of the text forms in Chinese: the head of the week
// numbers' column, the weekday a line names.
// Taiwan, Hong Kong and Macau write 週 for the week where China writes 周.
#pragma once

#include <array>
#include <cstddef>
#include <string>
#include <string_view>

#include "base/output_form.h"
#include "style/run_style.h"

namespace moonleaf {

// Sunday first: the weekday heads of the grids, the same in both scripts.
inline constexpr std::array<std::string_view, 7> chinese_weekday_characters = {"日", "一", "二", "三", "四", "五", "六"};

// The week, 周, in the script of the form: 週 in traditional characters.
constexpr std::string_view week_word(const OutputForm& form) {
    return form.script == ChineseScript::traditional ? "週" : "周";
}

// How a line of the agenda, of a note list or of -1 names its weekday:
// "Wed", or 周三 (週三) where the text forms head in Chinese.
enum class WeekdayWords { english, chinese };

// As the text forms head their months: in Chinese only where the style says
// so (a Chinese reader's UTF-8 calendar).
constexpr WeekdayWords weekday_words(HeadingLanguage headings) {
    return headings == HeadingLanguage::chinese ? WeekdayWords::chinese : WeekdayWords::english;
}

// 周三, 週三: Sunday = 0. Four columns, one more than "Wed".
inline std::string chinese_weekday_name(unsigned weekday, const OutputForm& form) {
    return std::string(week_word(form)) + std::string(chinese_weekday_characters[weekday % 7]);
}

}  // namespace moonleaf
