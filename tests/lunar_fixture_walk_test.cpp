// Walks every day of the lunar year table against the day-by-day answers of
// the calendar library the table was generated from, so that a slip in packing
// or unpacking any record shows up on the day it touches.
#include <gtest/gtest.h>

#include "calendar/day_computation.h"
#include "calendar/day_info.h"
#include "calendar/gregorian.h"
#include "calendar/lunar_date.h"
#include "support/lunar_fixture.h"

namespace moonleaf {
namespace {

// Carries an expected lunar date forward one day at a time and resets it at the fixture's month
// starts. This relies on the fixture giving its months in date order.
TEST(LunarFixtureWalk, EveryDayOfTheTableMatchesTheLibrary) {
    const auto& fixture = testing::lunar_fixture();
    ASSERT_EQ(fixture.size(), 3132u);  // February 1840 to January 2101

    // The expected lunar date, carried forward from the month starts.
    int lunar_year = 1839, lunar_month = 0, lunar_day = 0;
    bool leap = false;
    int days = 0, month_starts = 0, leap_starts = 0;
    // Starts one below zero, so the first day, 3 February 1840, must count as 0.
    std::int32_t previous_count = -1;
    for (const auto& [key, entry] : fixture) {
        const auto [year, month] = key;
        const MonthShape shape = month_shape(static_cast<std::int16_t>(year), static_cast<std::int16_t>(month));
        // The table begins on 3 February 1840 and ends on 28 January 2101, so the first and last
        // Gregorian months are walked only in part.
        const int first_day = days == 0 ? 3 : 1;
        const int last_day = year == 2101 ? 28 : shape.length;
        for (int day = first_day; day <= last_day; ++day) {
            const auto start = entry.starts.find(day);
            if (start != entry.starts.end()) {
                // A leap first month would not start a new year. The year begins at 1839 because
                // the very first day walked already raises it to 1840.
                if (start->second.month == 1 && !start->second.leap) ++lunar_year;
                lunar_month = start->second.month;
                leap = start->second.leap;
                lunar_day = 1;
                ++month_starts;
                leap_starts += leap ? 1 : 0;
            } else {
                ++lunar_day;
            }
            const DayInfo day_info = day_info_of(date_of(year, month, day));
            const std::int32_t count = days_since_lunar_epoch(std::chrono::sys_days{day_info.date});
            ASSERT_EQ(count, previous_count + 1) << year << '-' << month << '-' << day;
            previous_count = count;
            ++days;

            // The flags must equal the comparison with the term day, so a flag set on a wrong day
            // fails just like a missing one.
            const bool same = day_info.lunar.year == lunar_year && day_info.lunar.month == lunar_month &&
                              day_info.lunar.day == lunar_day && day_info.lunar.leap == leap &&
                              day_info.is_first_term == (day == entry.first_term) &&
                              day_info.is_second_term == (day == entry.second_term);
            // Stops at the first wrong day, since one slip could otherwise repeat on thousands of
            // later days.
            ASSERT_TRUE(same) << year << '-' << month << '-' << day << ": got lunar " << day_info.lunar.year << '-'
                              << day_info.lunar.month << '-' << day_info.lunar.day << (day_info.lunar.leap ? " leap" : "")
                              << " terms " << day_info.is_first_term << day_info.is_second_term << ", expected "
                              << lunar_year << '-' << lunar_month << '-' << lunar_day << (leap ? " leap" : "")
                              << " term days " << entry.first_term << '/' << entry.second_term;
        }
    }
    // Counts 0 to 95323 make 95324 days.
    EXPECT_EQ(days, 95324);
    EXPECT_EQ(lunar_year, 2100);
    // Twelve ordinary months in each of 261 lunar years, plus one leap month in each of 96 years.
    EXPECT_EQ(month_starts, 261 * 12 + 96);
    EXPECT_EQ(leap_starts, 96);
}

}  // namespace
}  // namespace moonleaf
