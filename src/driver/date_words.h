// The words among the options that name a month or a day, as cal users write
// them: a month by its number, its English name or a form of at least three
// letters of it in any case (may, Sep, sept), or its Chinese name (九月, 9月,
// 十二月); a day as an ISO 8601 date (2027-09-15).
#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "base/date.h"

namespace moonleaf {

// What a word names as a month: a Gregorian month 1..12, or a month of the
// lunar calendar (正月, 冬月, 腊月, 闰六月), which the words cannot give.
struct MonthWord {
    enum class Kind { none, gregorian, lunar };
    Kind kind = Kind::none;
    int month = 0;  // gregorian: 1..12
};

MonthWord read_month_word(std::string_view word);

// A word written as a date, digits with '-', '/' or '.' between them
// (2027-09-15, 2027-9-15, 2027/09/15, 15.9.2027), and what it names: the
// day, when it is YYYY-MM-DD and a day of the calendar's years, or why it
// names none, to follow the word in a message ("is not a date: there is no
// month 13").
struct DateWord {
    std::optional<Date> day;
    std::string problem;  // empty with a day
};

// None for a word that is not written as a date (a number, a month's name).
std::optional<DateWord> read_date_word(std::string_view word);

}  // namespace moonleaf
