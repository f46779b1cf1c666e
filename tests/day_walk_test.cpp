// The walk through consecutive days agrees with each day worked out alone,
// field by field, on every day of the lunar table.
#include <gtest/gtest.h>

#include <chrono>
#include <string>

#include "calendar/day_computation.h"
#include "calendar/day_walk.h"
#include "calendar/lunar_walk.h"
#include "calendar/lunar_year_table.h"
#include "calendar/solar_terms.h"
#include "support/date_refusal.h"

namespace moonleaf {
namespace {

using std::chrono::days;
using std::chrono::sys_days;

std::string text_of(const Date& date) {
    return std::to_string(year_of(date)) + '-' + std::to_string(month_of(date)) + '-' + std::to_string(day_of(date));
}

// Every field of the walk's day against day_info_of and the lunar date's own
// month; the month length against a walk that starts on the day itself.
void expect_day(const DayWalk& walk, sys_days day) {
    const Date date{day};
    const DayInfo alone = day_info_of(date);
    const DayInfo& got = walk.info();
    const std::string where = text_of(date);
    ASSERT_EQ(walk.day(), day) << where;
    ASSERT_EQ(got.date, alone.date) << where;
    ASSERT_EQ(got.lunar, alone.lunar) << where;
    ASSERT_EQ(got.year_stem, alone.year_stem) << where;
    ASSERT_EQ(got.year_branch, alone.year_branch) << where;
    ASSERT_EQ(got.month_stem, alone.month_stem) << where;
    ASSERT_EQ(got.month_branch, alone.month_branch) << where;
    ASSERT_EQ(got.day_stem, alone.day_stem) << where;
    ASSERT_EQ(got.day_branch, alone.day_branch) << where;
    ASSERT_EQ(got.is_first_term, alone.is_first_term) << where;
    ASSERT_EQ(got.is_second_term, alone.is_second_term) << where;
    ASSERT_EQ(walk.term(), term_of_day(alone)) << where;
    ASSERT_EQ(walk.weekday(), std::chrono::weekday{day}) << where;
    ASSERT_EQ(walk.lunar_month_length(), LunarWalk(day).month_length()) << where;
}

TEST(DayWalk, EveryDayOfTheTableAsEachDayAlone) {
    const sys_days first{date_of(1840, 2, 3)};
    const sys_days last{date_of(2101, 1, 28)};
    ASSERT_EQ((last - first).count() + 1, lunar_year_starts.back());
    DayWalk walk(first);
    int walked = 1;
    for (sys_days day = first;; day += days{1}) {
        expect_day(walk, day);
        if (HasFatalFailure() || day == last) break;
        walk.advance();
        ++walked;
    }
    EXPECT_EQ(walked, lunar_year_starts.back());
    // Past the last day the walk refuses, and keeps the day it had.
    EXPECT_EQ(testing::date_refusal([&] { walk.advance(); }), "Year out of range.");
    expect_day(walk, last);
}

// A walk may start on any day: across a Gregorian leap day, a lunar leap
// month and a new year, from the first day of each and from the middle.
TEST(DayWalk, StartsOnAnyDay) {
    for (const Date start : {date_of(2000, 2, 28), date_of(2023, 3, 21), date_of(2023, 4, 19), date_of(2061, 1, 20),
                             date_of(1900, 2, 28), date_of(2100, 12, 20)}) {
        DayWalk walk{sys_days{start}};
        // Forty days: the last start ends on the table's last day.
        for (int i = 0; i < 40 && !HasFatalFailure(); ++i) {
            if (i > 0) walk.advance();
            expect_day(walk, sys_days{start} + days{i});
        }
    }
    EXPECT_EQ(testing::date_refusal([] { DayWalk{sys_days{date_of(1840, 2, 2)}}; }), "Year out of range.");
    EXPECT_EQ(testing::date_refusal([] { DayWalk{sys_days{date_of(2101, 1, 29)}}; }), "Year out of range.");
}

}  // namespace
}  // namespace moonleaf
