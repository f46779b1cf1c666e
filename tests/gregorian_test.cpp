#include <gtest/gtest.h>

#include "calendar/gregorian.h"

namespace moonleaf {
namespace {

TEST(WeekdayOfNewYear, JulianAndGregorianYears) {
    const struct { int year, weekday; } cases[] = {
        {1752, 3}, {1753, 1}, {1800, 3}, {1841, 5}, {1900, 1}, {1993, 5}, {2000, 6}, {2060, 4}, {2061, 6}};
    for (const auto& c : cases) EXPECT_EQ(weekday_of_new_year(static_cast<std::int16_t>(c.year)), c.weekday) << c.year;
}

}  // namespace
}  // namespace moonleaf

#include "calendar/day_info.h"
#include "support/fake_platform.h"

namespace moonleaf {
namespace {

TEST(MonthContext, FebruaryLengths) {
    const struct { int year, feb; } cases[] = {{1700, 29}, {1800, 28}, {1900, 28}, {2000, 29}, {2060, 29}, {2100, 28}, {2015, 28}};
    for (const auto& c : cases) {
        set_month_context(static_cast<std::int16_t>(c.year), 2);
        EXPECT_EQ(month_context.feb_days, c.feb) << c.year;
        EXPECT_EQ(month_context.month_days, c.feb) << c.year;
    }
}

TEST(MonthContext, September1752LosesElevenDays) {
    set_month_context(1752, 9);
    EXPECT_EQ(month_context.feb_days, 29);
    EXPECT_EQ(month_context.sep_days, 19);
    EXPECT_EQ(month_context.month_days, 19);
    EXPECT_EQ(month_context.first_weekday, 2);
    std::vector<int> shown;
    for (int row = 0; row < 6; ++row)
        for (int column = 0; column < 7; ++column)
            if (int day = cell_day(row, column, false); day > 0) shown.push_back(day);
    std::vector<int> expected{1, 2};
    for (int d = 14; d <= 30; ++d) expected.push_back(d);
    EXPECT_EQ(shown, expected);
    EXPECT_EQ(cell_day(0, 4, false), 14);  // a Thursday
    set_month_context(1752, 10);
    EXPECT_EQ(month_context.first_weekday, 0);
}

TEST(MonthContext, MonthsOutsideTheYearLeaveEveryCellEmpty) {
    for (int month : {0, 13}) {
        set_month_context(2000, 5);
        set_month_context(2000, static_cast<std::int16_t>(month));
        for (int cell = 0; cell < 42; ++cell) EXPECT_EQ(cell_day(cell / 7, cell % 7, false), 0);
    }
}

TEST(MonthContext, CellsOfASixRowMonth) {
    set_month_context(2000, 7);  // 1 July 2000 is a Saturday
    EXPECT_EQ(month_context.first_weekday, 6);
    EXPECT_EQ(cell_day(0, 5, false), 0);
    EXPECT_EQ(cell_day(0, 6, false), 1);
    EXPECT_EQ(cell_day(5, 1, false), 31);
    EXPECT_EQ(cell_day(5, 2, false), 0);
    EXPECT_EQ(day_info.lunar_day, 0);
}

TEST(NoteSlot, CommonYearNumbering) {
    const struct { int month, day, slot; } cases[] = {{1, 1, 1}, {2, 28, 59}, {2, 29, 0}, {3, 1, 60}, {12, 31, 365}};
    for (const auto& c : cases) EXPECT_EQ(note_slot(c.month, c.day), c.slot) << c.month << "/" << c.day;
}

TEST(DayCount, SinceTheStartOf1201) {
    const struct { int year, month, day; std::int32_t days; } cases[] = {
        {1201, 1, 1, 0}, {1840, 2, 3, 233422}, {2000, 2, 29, 291887}, {1201, 12, 31, 364}};
    for (const auto& c : cases) EXPECT_EQ(days_since_1201(c.year, c.month, c.day), c.days) << c.year;
    EXPECT_EQ(days_since_lunar_epoch(1841, 1, 1), 333);
    EXPECT_EQ(days_since_lunar_epoch(2000, 1, 1), 58406);
    EXPECT_EQ(days_since_lunar_epoch(2060, 12, 31), 80686);
}

TEST(DayCountDeathTest, RejectsImpossibleDates) {
    EXPECT_EXIT(days_since_1201(1900, 2, 29), ::testing::ExitedWithCode(1), "^Day out of range.\n$");
    EXPECT_EXIT(days_since_1201(2000, 2, 30), ::testing::ExitedWithCode(1), "^Day out of range.\n$");
    EXPECT_EXIT(days_since_1201(1200, 12, 31), ::testing::ExitedWithCode(1), "^I donnot know years before 1201\n$");
}

}  // namespace
}  // namespace moonleaf
