#include "driver/date_words.h"

#include <algorithm>
#include <array>
#include <cctype>
#include <cstddef>
#include <string>
#include <utility>

#include "base/decimal.h"
#include "calendar/gregorian.h"
#include "calendar/lunar_year_record.h"
#include "calendar/month_names.h"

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

// The number that decimal digits write.
int digits_value(std::string_view text) {
    int value = 0;
    for (const char c : text) value = value * 10 + (c - '0');
    return value;
}

// 九月, 十二月, 9月, 09月.
int chinese_month(std::string_view word) {
    if (!word.ends_with(month_character)) return 0;
    const std::string_view number = word.substr(0, word.size() - month_character.size());
    for (int month = 1; month <= 12; ++month)
        if (number == chinese_month_numbers[static_cast<std::size_t>(month)]) return month;
    if (number.size() > 2 || !all_digits(number)) return 0;
    const int month = digits_value(number);
    return month >= 1 && month <= 12 ? month : 0;
}

// The lunar months whose names no Gregorian month shares: 正月, and the
// customary names of the 11th and 12th months that readers write though the
// calendars print 十一月 and 十二月; and every leap month (闰, 閏). 二月 to 十月
// name both; the words take them as Gregorian, as a Chinese reader of a
// Gregorian calendar does.
constexpr std::array<std::string_view, 4> lunar_only_months = {"正月", "冬月", "腊月", "臘月"};
constexpr std::array<std::string_view, 2> leap_marks = {"闰", "閏"};

bool is_lunar_month_name(std::string_view word) {
    return std::ranges::find(lunar_only_months, word) != lunar_only_months.end() ||
           std::ranges::any_of(leap_marks, [&](std::string_view mark) { return word.starts_with(mark); });
}

constexpr bool is_date_separator(char c) { return c == '-' || c == '/' || c == '.'; }

// Digits first, then only digits and separators, at least one of them: a
// word that someone wrote as a date, in whatever form.
bool written_as_date(std::string_view word) {
    if (word.empty() || !is_digit(word.front())) return false;
    bool separated = false;
    for (const char c : word) {
        if (is_date_separator(c)) {
            separated = true;
        } else if (!is_digit(c)) {
            return false;
        }
    }
    return separated;
}

DateWord no_day(std::string problem) { return {std::nullopt, std::move(problem)}; }


}  // namespace

MonthWord read_month_word(std::string_view word) {
    if (const int month = english_month(word); month != 0) return {MonthWord::Kind::gregorian, month};
    if (const int month = chinese_month(word); month != 0) return {MonthWord::Kind::gregorian, month};
    if (is_lunar_month_name(word)) return {MonthWord::Kind::lunar, 0};
    return {};
}

std::optional<DateWord> read_date_word(std::string_view word) {
    if (!written_as_date(word)) return std::nullopt;
    // Only the ISO form: 06/07/2026 is June to some readers and July to others.
    const bool iso = word.size() == 10 && word[4] == '-' && word[7] == '-' && all_digits(word.substr(0, 4)) &&
                     all_digits(word.substr(5, 2)) && all_digits(word.substr(8, 2));
    if (!iso) return no_day("is not a date: write it as YYYY-MM-DD (2027-09-15)");
    const int year = digits_value(word.substr(0, 4));
    const int month = digits_value(word.substr(5, 2));
    const int day = digits_value(word.substr(8, 2));
    if (month < 1 || month > 12) return no_day("is not a date: there is no month " + std::to_string(month));
    if (year < first_whole_gregorian_year || year > last_whole_gregorian_year) {
        return no_day("is outside the calendar, " + std::to_string(first_whole_gregorian_year) + "-01-01 to " +
                      std::to_string(last_whole_gregorian_year) + "-12-31");
    }
    const int length = month_length(year, month);
    if (day < 1 || day > length) {
        return no_day("is not a date: " + std::string(month_names[static_cast<std::size_t>(month)]) + " " +
                      std::to_string(year) + " has " + std::to_string(length) + " days");
    }
    return DateWord{date_of(year, month, day), {}};
}

}  // namespace moonleaf
