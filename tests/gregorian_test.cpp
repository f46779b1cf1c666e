#include <gtest/gtest.h>

#include <vector>

#include "calendar/gregorian.h"

namespace moonleaf {
namespace {

TEST(WeekdayOfNewYear, JulianAndGregorianYears) {
    const struct { int year, weekday; } cases[] = {
        {1752, 3}, {1753, 1}, {1800, 3}, {1841, 5}, {1900, 1}, {1993, 5}, {2000, 6}, {2060, 4}, {2061, 6}};
    for (const auto& c : cases) EXPECT_EQ(weekday_of_new_year(static_cast<std::int16_t>(c.year)), c.weekday) << c.year;
}


TEST(MonthShape, FebruaryLengths) {
    const struct { int year, feb; } cases[] = {{1700, 29}, {1800, 28}, {1900, 28}, {2000, 29}, {2060, 29}, {2100, 28}, {2015, 28}};
    for (const auto& c : cases) {
        const MonthShape shape = month_shape(static_cast<std::int16_t>(c.year), 2);
        EXPECT_EQ(shape.february_days, c.feb) << c.year;
        EXPECT_EQ(shape.length, c.feb) << c.year;
        EXPECT_EQ(month_shape(static_cast<std::int16_t>(c.year), 7).february_days, c.feb) << c.year;
    }
}

TEST(MonthShape, September1752LosesElevenDays) {
    const MonthShape september = month_shape(1752, 9);
    EXPECT_EQ(september.february_days, 29);
    EXPECT_TRUE(september.september_gap);
    EXPECT_EQ(september.length, 19);
    EXPECT_EQ(september.last_day(), 30);
    EXPECT_EQ(september.first_weekday, 2);
    std::vector<int> shown;
    for (int row = 0; row < 6; ++row)
        for (int column = 0; column < 7; ++column)
            if (int day = september.day_in_cell(row, column); day > 0) shown.push_back(day);
    std::vector<int> expected{1, 2};
    for (int d = 14; d <= 30; ++d) expected.push_back(d);
    EXPECT_EQ(shown, expected);
    EXPECT_EQ(september.day_in_cell(0, 4), 14);  // a Thursday
    EXPECT_EQ(month_shape(1752, 10).first_weekday, 0);
    EXPECT_FALSE(month_shape(1752, 10).september_gap);
    EXPECT_FALSE(month_shape(1753, 9).september_gap);
}

TEST(MonthShape, MonthsOutsideTheYearLeaveEveryCellEmpty) {
    for (int month : {0, 13, -1}) {
        const MonthShape shape = month_shape(2000, static_cast<std::int16_t>(month));
        EXPECT_EQ(shape.length, 0);
        for (int cell = 0; cell < 42; ++cell) EXPECT_EQ(shape.day_in_cell(cell / 7, cell % 7), 0);
    }
}

TEST(MonthShape, CellsOfASixRowMonth) {
    const MonthShape july = month_shape(2000, 7);  // 1 July 2000 is a Saturday
    EXPECT_EQ(july.first_weekday, 6);
    EXPECT_EQ(july.day_in_cell(0, 5), 0);
    EXPECT_EQ(july.day_in_cell(0, 6), 1);
    EXPECT_EQ(july.day_in_cell(5, 1), 31);
    EXPECT_EQ(july.day_in_cell(5, 2), 0);
    EXPECT_EQ(july.last_day(), 31);
}

TEST(DayBefore, AcrossMonthsYearsAndTheGapOf1752) {
    const struct { Date date, before; } cases[] = {
        {{2000, 5, 6}, {2000, 5, 5}},     {{2000, 3, 1}, {2000, 2, 29}}, {{1900, 3, 1}, {1900, 2, 28}},
        {{2001, 1, 1}, {2000, 12, 31}},   {{2000, 5, 1}, {2000, 4, 30}}, {{1752, 9, 14}, {1752, 9, 2}},
        {{1752, 10, 1}, {1752, 9, 30}},   {{1752, 9, 3}, {1752, 9, 2}},
    };
    for (const auto& c : cases) {
        const Date got = day_before(c.date.year, c.date.month, c.date.day);
        EXPECT_EQ(got.year, c.before.year) << c.date.year << '-' << c.date.month << '-' << c.date.day;
        EXPECT_EQ(got.month, c.before.month) << c.date.year << '-' << c.date.month << '-' << c.date.day;
        EXPECT_EQ(got.day, c.before.day) << c.date.year << '-' << c.date.month << '-' << c.date.day;
    }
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
