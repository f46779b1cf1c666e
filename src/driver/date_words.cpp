#include "driver/date_words.h"

#include <array>
#include <cctype>
#include <cstddef>
#include <string>

#include "base/decimal.h"
#include "calendar/month_names.h"
#include "text/compact_calendar.h"

namespace moonleaf {
namespace {

// The Chinese names of the Gregorian months: the number in characters and 月.
constexpr std::array<std::string_view, 13> chinese_month_numbers = {
    "", "一", "二", "三", "四", "五", "六", "七", "八", "九", "十", "十一", "十二"};
constexpr std::string_view month_character = "月";

std::string lower_case(std::string_view word) {
    std::string lower;
    for (const char c : word) lower.push_back(static_cast<char>(std::tolower(static_cast<unsigned char>(c))));
    return lower;
}

// "sep", "Sept", "SEPTEMBER": three letters or more of one English name.
int english_month(std::string_view word) {
    if (word.size() < 3) return 0;
    const std::string lower = lower_case(word);
    for (int month = 1; month <= 12; ++month) {
        const std::string name = lower_case(month_names[static_cast<std::size_t>(month)]);
        if (name.starts_with(lower)) return month;
    }
    return 0;
}

// 九月, 十二月, 9月, 09月.
int chinese_month(std::string_view word) {
    if (!word.ends_with(month_character)) return 0;
    const std::string_view number = word.substr(0, word.size() - month_character.size());
    for (int month = 1; month <= 12; ++month)
        if (number == chinese_month_numbers[static_cast<std::size_t>(month)]) return month;
    if (number.empty() || number.size() > 2) return 0;
    int month = 0;
    for (const char c : number) {
        if (c < '0' || c > '9') return 0;
        month = month * 10 + (c - '0');
    }
    return month >= 1 && month <= 12 ? month : 0;
}

// The lunar months whose names no Gregorian month shares (正月, 冬月, 腊月,
// 臘月), and every leap month (闰, 閏). 二月 to 十月 name both; the words
// take them as Gregorian, as a Chinese reader of a Gregorian calendar does.
bool is_lunar_month_name(std::string_view word) {
    for (const bool traditional : {false, true}) {
        if (word.starts_with(compact_lunar_month_name(1, true, traditional).substr(0, 3))) return true;
        for (int month = 1; month <= 12; ++month) {
            const std::string_view name = compact_lunar_month_name(month, false, traditional);
            const std::string gregorian =
                std::string(chinese_month_numbers[static_cast<std::size_t>(month)]) + std::string(month_character);
            if (word == name && word != gregorian) return true;
        }
    }
    return false;
}

int two_digits(std::string_view text) { return (text[0] - '0') * 10 + (text[1] - '0'); }

}  // namespace

MonthWord read_month_word(std::string_view word) {
    if (const int month = english_month(word); month != 0) return {MonthWord::Kind::gregorian, month};
    if (const int month = chinese_month(word); month != 0) return {MonthWord::Kind::gregorian, month};
    if (is_lunar_month_name(word)) return {MonthWord::Kind::lunar, 0};
    return {};
}

std::optional<DateWord> read_date_word(std::string_view word) {
    if (word.size() != 10 || word[4] != '-' || word[7] != '-') return std::nullopt;
    const std::string_view year = word.substr(0, 4);
    const std::string_view month = word.substr(5, 2);
    const std::string_view day = word.substr(8, 2);
    if (!all_digits(year) || !all_digits(month) || !all_digits(day)) return std::nullopt;
    const DateWord date{year, two_digits(month), two_digits(day)};
    if (date.month < 1 || date.month > 12 || date.day < 1 || date.day > 31) return std::nullopt;
    return date;
}

}  // namespace moonleaf
