/*
 * Checks on which days the solar terms fall and how a day is matched to its term. The first test
 * reads both term days of a month through term_days; the second lets check_solar_term set the
 * flags of a DayInfo and then asks term_of_day for the number, so the flags have to be set first.
 */
#include <gtest/gtest.h>

#include "calendar/day_info.h"
#include "calendar/solar_terms.h"

namespace moonleaf {
namespace {

TEST(LunarSolarTerms, TermDaysOfWholeYears) {
    struct Year {
        int year;
        TermDays days[12];  // February of the year to January of the next
    };
    const Year cases[] = {
        {1840, {{5, 19}, {5, 20}, {5, 20}, {5, 21}, {6, 21}, {7, 23}, {7, 23}, {7, 23}, {8, 23}, {7, 22}, {7, 22}, {5, 20}}},
        {2000, {{4, 19}, {5, 20}, {4, 20}, {5, 21}, {5, 21}, {7, 22}, {7, 23}, {7, 23}, {8, 23}, {7, 22}, {7, 21}, {5, 20}}},
        {2033, {{3, 18}, {5, 20}, {4, 20}, {5, 21}, {5, 21}, {7, 22}, {7, 23}, {7, 23}, {8, 23}, {7, 22}, {7, 21}, {5, 20}}},
        {2060, {{4, 19}, {5, 20}, {4, 19}, {5, 20}, {5, 20}, {6, 22}, {7, 22}, {7, 22}, {7, 22}, {6, 21}, {6, 21}, {5, 19}}},
        {2100, {{4, 18}, {5, 20}, {5, 20}, {5, 21}, {5, 21}, {7, 23}, {7, 23}, {7, 23}, {8, 23}, {7, 22}, {7, 22}, {5, 20}}},
    };
    for (const auto& c : cases) {
        for (int i = 0; i < 12; ++i) {
            // Index 10 is December, and index 11 wraps to January of the following year, because a
            // record runs from February to January.
            const int month = i + 2 > 12 ? 1 : i + 2;
            const int year = month == 1 ? c.year + 1 : c.year;
            const TermDays got = term_days(year, month);
            EXPECT_EQ(got.first, c.days[i].first) << year << '-' << month;
            EXPECT_EQ(got.second, c.days[i].second) << year << '-' << month;
        }
    }
}

TEST(LunarSolarTerms, FlagsAndTermNumbersOfDays) {
    // Terms are numbered from February, two to a month, with 0 for a day without one: May has 7
    // and 8, January 23 and 24. The January 2061 rows show which record is read: that of 2060 puts
    // term 24 on the 19th, that of 2061 would put it on the 20th.
    const struct { int year, month, day, term; } cases[] = {
        {2000, 2, 4, 1},   {2000, 2, 19, 2},  {2000, 2, 1, 0},   {2000, 2, 5, 0},
        {2000, 1, 6, 23},  {2000, 1, 21, 24},  // January reads the record of lunar 1999
        {2000, 12, 7, 21}, {2000, 12, 21, 22}, {2001, 1, 7, 0},  {2001, 1, 5, 23},
        {2000, 5, 5, 7},   {2061, 1, 5, 23},  {2061, 1, 19, 24}, {1841, 1, 5, 23},
        {2100, 12, 22, 22}, {2101, 1, 5, 23}, {2101, 1, 20, 24},
    };
    for (const auto& c : cases) {
        DayInfo info;
        info.date = date_of(c.year, c.month, c.day);
        // Both flags come from the date alone: stale ones must be cleared.
        info.is_first_term = 1;
        info.is_second_term = 1;
        check_solar_term(info);
        EXPECT_EQ(term_of_day(info), c.term) << c.year << '-' << c.month << '-' << c.day;
        // Both flags went in as 1, so a call that left them alone would give a sum of 2.
        EXPECT_LE(info.is_first_term + info.is_second_term, 1);
    }
}

}  // namespace
}  // namespace moonleaf
