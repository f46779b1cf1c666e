// The words after the options that name a month or a day, as cal users write
// them: a month by its number, its English name or a form of at least three
// letters of it in any case (may, Sep, sept), or its Chinese name (九月, 9月,
// 十二月); a day as an ISO 8601 date (2027-09-15).
#pragma once

#include <optional>
#include <string_view>

namespace moonleaf {

// What a word names as a month: a Gregorian month 1..12, or a month of the
// lunar calendar (正月, 冬月, 腊月, 闰六月), which the words cannot give.
struct MonthWord {
    enum class Kind { none, gregorian, lunar };
    Kind kind = Kind::none;
    int month = 0;  // gregorian: 1..12
};

MonthWord read_month_word(std::string_view word);

// A day as YYYY-MM-DD: four digits, a month 01..12 and a day 01..31; the
// year's own checks and clamp are those of -y.
struct DateWord {
    std::string_view year;
    int month = 0;
    int day = 0;
};

std::optional<DateWord> read_date_word(std::string_view word);

}  // namespace moonleaf
