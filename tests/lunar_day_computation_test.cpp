/*
 * Checks the whole answer of day_info_of for single days: the lunar date, the stem and branch of
 * year, month and day, and the solar term flags. A call needs nothing but a Gregorian date, so the
 * tests share no setup and can run in any order. The last test covers the dates just beyond each
 * end of the table, where a refusal is expected instead of a day.
 */
#include <gtest/gtest.h>

#include "calendar/day_computation.h"
#include "calendar/day_info.h"
#include "support/date_refusal.h"

namespace moonleaf {
namespace {

// Stems count from 0 to 9 and branches from 0 to 11, and both move on together. From 20 to 21
// January 2061 the day goes from 4/10 to 5/11, and the new year takes the year from 6/4 to 7/5 and
// the month from 5/1 to 6/2.
TEST(LunarDayComputation, LunarDateAndPillarsOfSampleDays) {
    const struct {
        int year, month, day;
        int lunar_year, lunar_month, lunar_day, leap;
        int year_stem, year_branch, month_stem, month_branch, day_stem, day_branch;
    } cases[] = {
        {1840, 2, 3, 1840, 1, 1, 0, 6, 0, 4, 2, 8, 4},
        {1841, 1, 1, 1840, 12, 9, 0, 6, 0, 5, 1, 1, 1},
        {1949, 10, 1, 1949, 8, 10, 0, 5, 1, 9, 9, 0, 0},
        {2000, 1, 1, 1999, 11, 25, 0, 5, 3, 2, 0, 4, 6},
        {2023, 3, 21, 2023, 2, 30, 0, 9, 3, 1, 3, 4, 2},
        {2023, 3, 22, 2023, 2, 1, 1, 9, 3, 1, 3, 5, 3},     // a leap month keeps the month's pillar
        {2034, 2, 10, 2033, 12, 22, 0, 9, 1, 1, 1, 3, 9},   // after the start of spring, before new year
        {2024, 2, 10, 2024, 1, 1, 0, 0, 4, 2, 2, 0, 4},
        {2061, 1, 20, 2060, 12, 29, 0, 6, 4, 5, 1, 4, 10},
        {2061, 1, 21, 2061, 1, 1, 0, 7, 5, 6, 2, 5, 11},
        {2100, 12, 31, 2100, 12, 1, 0, 6, 8, 5, 1, 3, 7},
        {2101, 1, 28, 2100, 12, 29, 0, 6, 8, 5, 1, 1, 11},  // last day of the table
    };
    for (const auto& c : cases) {
        const DayInfo day_info = day_info_of(date_of(c.year, c.month, c.day));
        // The fields are compared by position, so both arrays must keep the same order. The
        // failure message gives the index: field 3 is the leap flag, fields 4 and 5 the year's
        // stem and branch.
        const int got[] = {day_info.lunar.year,  day_info.lunar.month, day_info.lunar.day,  day_info.lunar.leap,
                           day_info.year_stem,   day_info.year_branch, day_info.month_stem, day_info.month_branch,
                           day_info.day_stem,    day_info.day_branch};
        const int expected[] = {c.lunar_year, c.lunar_month, c.lunar_day,    c.leap,     c.year_stem,
                                c.year_branch, c.month_stem, c.month_branch, c.day_stem, c.day_branch};
        for (std::size_t i = 0; i < std::size(got); ++i)
            EXPECT_EQ(got[i], expected[i]) << c.year << '-' << c.month << '-' << c.day << " field " << i;
        EXPECT_EQ(day_info.date, date_of(c.year, c.month, c.day));
    }
}

TEST(LunarDayComputation, SolarTermFlagsAreFilled) {
    const DayInfo lixia = day_info_of(date_of(2000, 5, 5));
    EXPECT_TRUE(lixia.is_first_term);
    EXPECT_FALSE(lixia.is_second_term);
    const DayInfo before = day_info_of(date_of(2000, 5, 4));  // lunar 2000-4-1, the day before the start of summer
    EXPECT_EQ(before.lunar.month, 4);
    EXPECT_EQ(before.lunar.day, 1);
    EXPECT_FALSE(before.is_first_term);
    EXPECT_FALSE(before.is_second_term);
    EXPECT_TRUE(day_info_of(date_of(2000, 5, 21)).is_second_term);
}

// Nothing has to be prepared before the first day is asked for, and asking
// for one day leaves no trace in the next.
TEST(LunarDayComputation, EachDayStandsAlone) {
    const DayInfo first = day_info_of(date_of(2023, 3, 22));
    // A day from a distant lunar year comes in between, so that a leap month or year left over
    // from it would show in the second answer.
    day_info_of(date_of(1850, 7, 1));
    const DayInfo again = day_info_of(date_of(2023, 3, 22));
    EXPECT_EQ(again.lunar, first.lunar);
    EXPECT_EQ(again.day_stem, first.day_stem);
    EXPECT_EQ(again.year_branch, first.year_branch);
}

TEST(LunarDayComputation, DaysOutsideTheTableAreRefused) {
    using testing::date_refusal;
    // One day past the last day of the table, and below it one day before the first.
    EXPECT_EQ(date_refusal([] { day_info_of(date_of(2101, 1, 29)); }), "Year out of range.");
    EXPECT_EQ(date_refusal([] { day_info_of(date_of(1840, 2, 2)); }), "Year out of range.");
}

}  // namespace
}  // namespace moonleaf
