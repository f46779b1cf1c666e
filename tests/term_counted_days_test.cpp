// The days counted from the solar terms and the pillars of practice on days
// whose values the almanacs print (the check against lunar-javascript covers
// every day where the package is installed).
#include <gtest/gtest.h>

#include "calendar/term_counted_days.h"
#include "pillars/practice_pillars.h"

namespace moonleaf {
namespace {

TEST(TermCountedDays, DogDaysNinesAndNamedDays) {
    const struct {
        Date date;
        FuPeriod fu;
        int fu_day;
        int nine, nine_day;
        TermCountedMark mark;
    } cases[] = {
        // 2025: 立秋 (7 August) before the fifth 庚 day, so 中伏 has 10 days.
        {date_of(2025, 7, 19), FuPeriod::none, 0, 0, 0, TermCountedMark::none},
        {date_of(2025, 7, 20), FuPeriod::first, 1, 0, 0, TermCountedMark::none},
        {date_of(2025, 8, 8), FuPeriod::middle, 10, 0, 0, TermCountedMark::none},
        {date_of(2025, 8, 9), FuPeriod::last, 1, 0, 0, TermCountedMark::none},
        {date_of(2025, 8, 18), FuPeriod::last, 10, 0, 0, TermCountedMark::none},
        {date_of(2025, 8, 19), FuPeriod::none, 0, 0, 0, TermCountedMark::none},
        // 2026: 立秋 (7 August) after the fourth 庚 day (4 August), so 中伏 has 20.
        {date_of(2026, 7, 15), FuPeriod::first, 1, 0, 0, TermCountedMark::none},
        {date_of(2026, 8, 13), FuPeriod::middle, 20, 0, 0, TermCountedMark::none},
        {date_of(2026, 8, 14), FuPeriod::last, 1, 0, 0, TermCountedMark::none},
        // 冬至 2026 is 22 December: 一九 day 1; the nines run 81 days into 2027.
        {date_of(2026, 12, 21), FuPeriod::none, 0, 0, 0, TermCountedMark::none},
        {date_of(2026, 12, 22), FuPeriod::none, 0, 1, 1, TermCountedMark::none},
        {date_of(2027, 1, 1), FuPeriod::none, 0, 2, 2, TermCountedMark::none},
        {date_of(2027, 3, 12), FuPeriod::none, 0, 9, 9, TermCountedMark::none},
        {date_of(2027, 3, 13), FuPeriod::none, 0, 0, 0, TermCountedMark::none},
        {date_of(2026, 3, 25), FuPeriod::none, 0, 0, 0, TermCountedMark::spring_altar},
        {date_of(2026, 4, 4), FuPeriod::none, 0, 0, 0, TermCountedMark::cold_food},
        {date_of(2026, 6, 11), FuPeriod::none, 0, 0, 0, TermCountedMark::plum_rains_begin},
        {date_of(2026, 7, 8), FuPeriod::none, 0, 0, 0, TermCountedMark::plum_rains_end},
        {date_of(2026, 9, 21), FuPeriod::none, 0, 0, 0, TermCountedMark::autumn_altar},
    };
    for (const auto& c : cases) {
        const TermCountedDays d = term_counted_days_of(c.date);
        SCOPED_TRACE(testing::Message() << year_of(c.date) << "-" << month_of(c.date) << "-" << day_of(c.date));
        EXPECT_EQ(d.fu.period, c.fu);
        EXPECT_EQ(d.fu.day, c.fu_day);
        EXPECT_EQ(d.nine.nine, c.nine);
        EXPECT_EQ(d.nine.day, c.nine_day);
        EXPECT_EQ(d.mark, c.mark);
    }
}

TEST(TermCountedDays, PentadsStartOnTheTermsDayAndEveryFiveDays) {
    // 立春 2026 on 4 February, 雨水 on the 18th; 大寒 on 20 January.
    const struct {
        Date date;
        int term, which;
    } cases[] = {
        {date_of(2026, 2, 3), 24, 2},  {date_of(2026, 2, 4), 1, 0},  {date_of(2026, 2, 8), 1, 0},
        {date_of(2026, 2, 9), 1, 1},   {date_of(2026, 2, 14), 1, 2}, {date_of(2026, 2, 17), 1, 2},
        {date_of(2026, 2, 18), 2, 0},  {date_of(2026, 1, 1), 22, 2},
    };
    for (const auto& c : cases) {
        const Pentad p = term_counted_days_of(c.date).pentad;
        EXPECT_EQ(p.term, c.term) << day_of(c.date);
        EXPECT_EQ(p.which, c.which) << day_of(c.date);
    }
}

TEST(PracticePillars, TurnAtTheInstantOfTheJie) {
    // 立春 2026 at 04:02 UTC+8 on 4 February: 乙巳 己丑 at the day's start,
    // 丙午 庚寅 from the instant and on the next day.
    const PracticePillars lichun = practice_pillars_of(date_of(2026, 2, 4), DayPillarStart::midnight);
    EXPECT_EQ(lichun.at_start, (YearMonthPillars{1, 5, 5, 1}));
    ASSERT_TRUE(lichun.change);
    EXPECT_EQ(lichun.change->hour, 4);
    EXPECT_EQ(lichun.change->minute, 2);
    EXPECT_FALSE(lichun.change->evening_before);
    EXPECT_EQ(lichun.change->pillars, (YearMonthPillars{2, 6, 6, 2}));
    const PracticePillars after = practice_pillars_of(date_of(2026, 2, 5), DayPillarStart::midnight);
    EXPECT_EQ(after.at_start, (YearMonthPillars{2, 6, 6, 2}));
    EXPECT_FALSE(after.change);

    // 立夏 2006 at 23:30 on 5 May: the next day's at midnight, but in the
    // day that starts at 23:00 on the 5th.
    const PracticePillars midnight = practice_pillars_of(date_of(2006, 5, 6), DayPillarStart::midnight);
    EXPECT_FALSE(midnight.change);
    EXPECT_EQ(midnight.at_start.month_branch, 5);
    EXPECT_FALSE(practice_pillars_of(date_of(2006, 5, 5), DayPillarStart::midnight).change->evening_before);
    const PracticePillars eleven = practice_pillars_of(date_of(2006, 5, 6), DayPillarStart::hour_23);
    EXPECT_EQ(eleven.at_start.month_branch, 4);
    ASSERT_TRUE(eleven.change);
    EXPECT_TRUE(eleven.change->evening_before);
    EXPECT_EQ(eleven.change->hour, 23);
    EXPECT_FALSE(practice_pillars_of(date_of(2006, 5, 5), DayPillarStart::hour_23).change);
}

}  // namespace
}  // namespace moonleaf
