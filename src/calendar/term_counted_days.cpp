/*
 * Works out what a date carries in the counts that start from solar terms. term_counted_days_of
 * hands the date to four helpers, which share no state and rebuild each start from term_day on
 * every call. The stem and branch searches then move from a term's day to the cycle day wanted.
 * Outside a count the helpers return a default value, so an empty result means no such day.
 */
#include "calendar/term_counted_days.h"

#include <chrono>

#include "calendar/day_pillar.h"
#include "calendar/lunar_year_record.h"
#include "calendar/solar_terms.h"
#include "calendar/term_counted_names.h"

namespace moonleaf {
namespace {

using std::chrono::days;
using std::chrono::sys_days;

// The terms by number, 立春 1.
constexpr int lichun = 1;
constexpr int qingming = 5;
constexpr int mangzhong = 9;
constexpr int xiazhi = 10;
constexpr int xiaoshu = 11;
constexpr int liqiu = 13;
constexpr int dongzhi = 22;

// The stems and branches counted to.
constexpr int bing = 2;
// The stem 戊; the branch 午 has the same spelling but another number.
constexpr int wu = 4;
constexpr int geng = 6;
// A branch, 0..11, for first_branch_from; the three above are stems, 0..9.
constexpr int wei = 7;

// The day the calendar puts term 1..24 of a Gregorian year on.
sys_days term_day(int year, int term) {
    // Odd terms come first in their month, even ones second: term 5 is April's first, term 22
    // December's second.
    const int month = month_of_term(term);
    const TermDays t = term_days(year, month);
    return sys_days{date_of(year, month, term % 2 == 1 ? t.first : t.second)};
}

constexpr int stem_of(sys_days d) { return day_stem_of(d); }
constexpr int branch_of(sys_days d) { return day_branch_of(d); }

// The first day from `from` (itself counted) whose stem is `stem`.
sys_days first_stem_from(sys_days from, int stem) { return from + days{((stem - stem_of(from)) % 10 + 10) % 10}; }
sys_days first_branch_from(sys_days from, int branch) {
    // % keeps the sign of a negative difference, hence the + 12: from branch 9 to 7, -2 becomes 10
    // days on, never 2 back.
    return from + days{((branch - branch_of(from)) % 12 + 12) % 12};
}

// Negative when d lies before start, which fu_of relies on.
int days_from(sys_days start, sys_days d) { return static_cast<int>((d - start).count()); }

FuDay fu_of(sys_days d, int year) {
    // Two ten-day cycles after the first 庚 day comes the third.
    const sys_days first = first_stem_from(term_day(year, xiazhi), geng) + days{20};
    const sys_days last = first_stem_from(term_day(year, liqiu), geng);
    const int n = days_from(first, d);
    if (n < 0) return {};
    if (n < 10) return {FuPeriod::first, static_cast<std::int8_t>(n + 1)};
    // Tested against last, not a length, so both lengths work: with last 30 days after first, n =
    // 29 is day 20.
    if (d < last) return {FuPeriod::middle, static_cast<std::int8_t>(n - 10 + 1)};
    const int m = days_from(last, d);
    if (m < 10) return {FuPeriod::last, static_cast<std::int8_t>(m + 1)};
    return {};
}

NineDay nine_of(sys_days d, int year) {
    sys_days start = term_day(year, dongzhi);
    // Days before this year's 冬至 belong to the nines begun the December before; the base year has
    // no earlier record to ask.
    if (d < start) {
        if (year - 1 < lunar_base_year) return {};
        start = term_day(year - 1, dongzhi);
    }
    const int n = days_from(start, d);
    if (n >= 81) return {};
    // n = 80 gives nine 9, day 9, the last one counted.
    return {static_cast<std::int8_t>(n / 9 + 1), static_cast<std::int8_t>(n % 9 + 1)};
}

TermCountedMark mark_of(sys_days d, int year) {
    if (d == first_stem_from(term_day(year, mangzhong), bing)) return TermCountedMark::plum_rains_begin;
    if (d == first_branch_from(term_day(year, xiaoshu), wei)) return TermCountedMark::plum_rains_end;
    // The first 戊 day counts as one, so the fifth is four cycles, 40 days, later.
    if (d == first_stem_from(term_day(year, lichun), wu) + days{40}) return TermCountedMark::spring_altar;
    if (d == first_stem_from(term_day(year, liqiu), wu) + days{40}) return TermCountedMark::autumn_altar;
    if (d == term_day(year, qingming) - days{1}) return TermCountedMark::cold_food;
    return TermCountedMark::none;
}

// The last term on or before the day, and the pentad of it.
Pentad pentad_of(const Date& date) {
    const int year = year_of(date);
    const int month = month_of(date);
    const int day = day_of(date);
    const TermDays t = term_days(year, month);
    const int first = first_term_of_month(month);
    int term = first + 1;
    int since = day - t.second;
    if (day < t.first) {
        // The second term of the month before.
        const int before_year = month == 1 ? year - 1 : year;
        const int before_month = month == 1 ? 12 : month - 1;
        term = first_term_of_month(before_month) + 1;
        // Subtracting whole dates carries the count over the month's end, and for January over the
        // year's.
        since = days_from(sys_days{date_of(before_year, before_month, term_days(before_year, before_month).second)},
                          sys_days{date});
    } else if (day < t.second) {
        term = first;
        since = day - t.first;
    }
    // A term can outlast 15 days, so since = 15 would give 3; the cap keeps it in the third
    // pentad.
    return {static_cast<std::int8_t>(term), static_cast<std::int8_t>(since / 5 < 2 ? since / 5 : 2)};
}

}  // namespace

TermCountedDays term_counted_days_of(const Date& date) {
    const sys_days d{date};
    const int year = year_of(date);
    TermCountedDays out;
    // The month tests only spare work; the helpers find the exact limits.
    if (month_of(date) >= 7 && month_of(date) <= 9) out.fu = fu_of(d, year);
    if (month_of(date) <= 3 || month_of(date) == 12) out.nine = nine_of(d, year);
    out.mark = mark_of(d, year);
    out.pentad = pentad_of(date);
    return out;
}

namespace {

std::string nth_day(const char* period, int day) { return std::string(period) + "第" + std::to_string(day) + "天"; }

}  // namespace

std::string fu_day_name(const FuDay& day) {
    // The enumerators of FuPeriod must stay in the order of fu_period_names.
    return nth_day(fu_period_names[static_cast<std::size_t>(day.period)], day.day);
}

std::string nine_day_name(const NineDay& day) { return nth_day(nine_names[static_cast<std::size_t>(day.nine)], day.day); }

}  // namespace moonleaf
