// The one Gregorian date of the program: std::chrono's year_month_day, from
// the clock's today to the days the calendars print and the iCalendar dates.
// Day counts are differences of sys_days. The accessors give the plain
// numbers that tables, texts and layouts index and print by.
#pragma once

#include <chrono>

namespace moonleaf {

using Date = std::chrono::year_month_day;

constexpr Date date_of(int year, int month, int day) {
    return Date{std::chrono::year{year}, std::chrono::month{static_cast<unsigned>(month)},
                std::chrono::day{static_cast<unsigned>(day)}};
}

constexpr int year_of(const Date& date) { return static_cast<int>(date.year()); }
constexpr int month_of(const Date& date) { return static_cast<int>(static_cast<unsigned>(date.month())); }
constexpr int day_of(const Date& date) { return static_cast<int>(static_cast<unsigned>(date.day())); }

// The date so many days later (earlier for a negative count).
constexpr Date days_after(const Date& date, int days) {
    return Date{std::chrono::sys_days{date} + std::chrono::days{days}};
}

}  // namespace moonleaf
