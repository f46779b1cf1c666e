#pragma once

#include <cstdint>

#include "calendar/day_info.h"

namespace moonleaf {

struct TermDays {
    int first;   // day of month of the month's first solar term
    int second;  // and of its second
};

// For January of 1841..2101 and February..December of 1840..2100.
TermDays term_days(int year, int month);

// Sets info.is_first_term and info.is_second_term for its Gregorian date.
void check_solar_term(DayInfo& info);

// Number 1..24 of the first solar term of a Gregorian month; the second is one more.
constexpr int first_term_of_month(int month) { return 2 * ((month + 10) % 12) + 1; }

// The Gregorian month of term 1..24: 立春 (1) and 雨水 in February, 清明 (5)
// in April, 小寒 (23) and 大寒 in January.
constexpr int month_of_term(int term) { return ((term - 1) / 2 + 1) % 12 + 1; }

// The term shown on the day that info describes, 0 when it is no term day.
constexpr int term_of_day(const DayInfo& info) {
    if (info.is_first_term) return first_term_of_month(month_of(info.date));
    if (info.is_second_term) return first_term_of_month(month_of(info.date)) + 1;
    return 0;
}

}  // namespace moonleaf
