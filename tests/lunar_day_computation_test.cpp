#include <gtest/gtest.h>

#include "calendar/day_computation.h"
#include "calendar/day_info.h"
#include "calendar/lunar_year_table.h"

namespace moonleaf {
namespace {

class LunarDayComputation : public ::testing::Test {
protected:
    void SetUp() override { build_lunar_year_lengths(); }

    static void fill(int year, int month, int day) {
        day_info.year = static_cast<std::int16_t>(year);
        day_info.month = static_cast<std::int16_t>(month);
        day_info.day = static_cast<std::int16_t>(day);
        fill_day_info();
    }
};

TEST_F(LunarDayComputation, LunarDateAndPillarsOfSampleDays) {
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
    };
    for (const auto& c : cases) {
        fill(c.year, c.month, c.day);
        const int got[] = {day_info.lunar_year,  day_info.lunar_month, day_info.lunar_day,  day_info.leap,
                           day_info.year_stem,   day_info.year_branch, day_info.month_stem, day_info.month_branch,
                           day_info.day_stem,    day_info.day_branch};
        const int expected[] = {c.lunar_year, c.lunar_month, c.lunar_day,    c.leap,     c.year_stem,
                                c.year_branch, c.month_stem, c.month_branch, c.day_stem, c.day_branch};
        for (std::size_t i = 0; i < std::size(got); ++i)
            EXPECT_EQ(got[i], expected[i]) << c.year << '-' << c.month << '-' << c.day << " field " << i;
        EXPECT_EQ(day_info.year, c.year);  // the Gregorian date is the caller's
        EXPECT_EQ(day_info.month, c.month);
        EXPECT_EQ(day_info.day, c.day);
    }
}

TEST_F(LunarDayComputation, SolarTermFlagsAreFilled) {
    fill(2000, 5, 5);
    EXPECT_EQ(day_info.is_first_term, 1);
    EXPECT_EQ(day_info.is_second_term, 0);
    fill(2000, 5, 4);  // lunar 2000-4-1, the day before the start of summer
    EXPECT_EQ(day_info.lunar_month, 4);
    EXPECT_EQ(day_info.lunar_day, 1);
    EXPECT_EQ(day_info.is_first_term, 0);
    EXPECT_EQ(day_info.is_second_term, 0);
}

using LunarDayComputationDeathTest = LunarDayComputation;

TEST_F(LunarDayComputationDeathTest, FirstDayPastTheTableEndsTheRun) {
    EXPECT_EXIT(fill(2061, 1, 21), ::testing::ExitedWithCode(1), "^Year out of range\\.\n$");
}

}  // namespace
}  // namespace moonleaf
