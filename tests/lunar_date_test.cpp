#include <gtest/gtest.h>

#include <chrono>

#include "calendar/lunar_date.h"
#include "support/date_refusal.h"

namespace moonleaf {
namespace {

TEST(LunarDateTest, ConvertsDatesAroundYearAndLeapMonthBoundaries) {
    const struct {
        int year, month, day;
        int lunar_year, lunar_month, lunar_day, leap;
    } cases[] = {
        {1840, 2, 3, 1840, 1, 1, 0},      // the epoch
        {1841, 1, 22, 1840, 12, 30, 0},   // last day of lunar 1840
        {1841, 1, 23, 1841, 1, 1, 0},     // the year walk ends at exactly 0
        {1841, 4, 20, 1841, 3, 29, 0},
        {1841, 4, 21, 1841, 3, 1, 1},     // first day of the leap month after month 3
        {1841, 5, 20, 1841, 3, 30, 1},    // last day of the 30-day leap month
        {1841, 5, 21, 1841, 4, 1, 0},
        {1841, 6, 19, 1841, 5, 1, 0},
        {1999, 12, 31, 1999, 11, 24, 0},
        {2000, 1, 1, 1999, 11, 25, 0},
        {2000, 2, 4, 1999, 12, 29, 0},
        {2000, 2, 5, 2000, 1, 1, 0},
        {2023, 3, 21, 2023, 2, 30, 0},
        {2023, 3, 22, 2023, 2, 1, 1},     // first day of the leap month after month 2
        {2023, 4, 19, 2023, 2, 29, 1},
        {2023, 4, 20, 2023, 3, 1, 0},
        {2033, 8, 25, 2033, 8, 1, 0},
        {2033, 12, 21, 2033, 11, 30, 0},  // winter solstice, in month 11
        {2033, 12, 22, 2033, 11, 1, 1},   // the leap month follows month 11
        {2034, 1, 20, 2033, 12, 1, 0},
        {2034, 2, 19, 2034, 1, 1, 0},
        {2061, 1, 20, 2060, 12, 29, 0},
        {2061, 1, 21, 2061, 1, 1, 0},
        {2061, 4, 20, 2061, 3, 1, 1},     // the leap month after month 3
        {2099, 3, 22, 2099, 2, 1, 1},     // the last leap month of the table
        {2100, 12, 31, 2100, 12, 1, 0},
        {2101, 1, 28, 2100, 12, 29, 0},   // last day of the table
    };
    for (const auto& c : cases) {
        const LunarDate info = lunar_date_of(std::chrono::sys_days{date_of(c.year, c.month, c.day)});
        EXPECT_EQ(info.year, c.lunar_year) << c.year << '-' << c.month << '-' << c.day;
        EXPECT_EQ(info.month, c.lunar_month) << c.year << '-' << c.month << '-' << c.day;
        EXPECT_EQ(info.day, c.lunar_day) << c.year << '-' << c.month << '-' << c.day;
        EXPECT_EQ(info.leap, c.leap != 0) << c.year << '-' << c.month << '-' << c.day;
    }
}

TEST(LunarDateTest, DayCountsAtTheEndsOfTheTable) {
    EXPECT_EQ(days_since_lunar_epoch(std::chrono::sys_days{date_of(1841, 1, 22)}), 354);
    EXPECT_EQ(days_since_lunar_epoch(std::chrono::sys_days{date_of(2101, 1, 28)}), 95323);
    const LunarDate info = lunar_date_of(lunar_epoch + std::chrono::days{95323});
    EXPECT_EQ(info.year, 2100);
    EXPECT_EQ(info.day, 29);
}

TEST(LunarDate, DaysOutsideTheTableAreRefused) {
    const std::int32_t counts[] = {95324, 95325, 100000, -1, -80000};
    for (const std::int32_t n : counts) {
        EXPECT_EQ(testing::date_refusal([n] { lunar_date_of(lunar_epoch + std::chrono::days{n}); }), "Year out of range.")
            << n;
    }
}

}  // namespace
}  // namespace moonleaf
