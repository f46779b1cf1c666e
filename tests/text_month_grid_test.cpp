#include <gtest/gtest.h>

#include <array>

#include "model/day_span.h"
#include "text/month_grid.h"
#include "text_output_capture.h"

namespace moonleaf {
namespace {

using testing::ba_zi_cell;
using testing::lunar_cell;
using testing::month_cell;
using testing::term_cell;

bool same_cell(const DayCell& a, const DayCell& b) { return a.day == b.day && a.mark == b.mark; }

TEST(MonthGrid, DayCellsTakeOneMark) {
    const struct {
        const char* what;
        int year, month, day;
        DayCell expected;
    } cases[] = {
        {"plain lunar day", 2000, 5, 12, lunar_cell(12, 9)},
        {"month start", 2000, 5, 4, month_cell(4, 4, false)},
        {"leap month start", 2023, 3, 22, month_cell(22, 2, true)},
        {"first term of May", 2000, 5, 5, term_cell(5, 7)},
        {"second term of June", 2000, 6, 21, term_cell(21, 10)},
        {"second term of January", 2015, 1, 20, term_cell(20, 24)},
        {"month start on a term", 2015, 2, 19, term_cell(19, 2)},
        {"deferred start on day 2", 2015, 2, 20, month_cell(20, 1, false)},
        {"day 3 after it", 2015, 2, 21, lunar_cell(21, 3)},
    };
    for (const auto& c : cases) {
        const DayCell cell = day_cell(month_days(static_cast<std::int16_t>(c.year), static_cast<std::int16_t>(c.month), no_day_notes()).day(c.day),
                                      false);
        EXPECT_TRUE(same_cell(cell, c.expected)) << c.what;
    }
}

TEST(MonthGrid, BaZiMarksReplaceEverythingElse) {
    // 19 February 2015, a month start on a term day, was a Bing-Yin day.
    EXPECT_TRUE(same_cell(day_cell(month_days(2015, 2, no_day_notes()).day(19), true), ba_zi_cell(19, 2, 2)));
    // And the deferred label gives way too.
    EXPECT_TRUE(same_cell(day_cell(month_days(2015, 2, no_day_notes()).day(20), true), ba_zi_cell(20, 3, 3)));
}

TEST(MonthGrid, PlacesTheDaysOfTheMonth) {
    // May 2000 begins on a Monday and has 31 days; the 28th to the 31st fill row 4.
    const TextMonth may = text_month_of(month_days(2000, 5, no_day_notes()), false);
    EXPECT_EQ(may.grid[0][0].day, 0);
    EXPECT_EQ(may.grid[0][0].mark.kind, LunarMark::Kind::none);
    EXPECT_EQ(may.grid[0][1].day, 1);
    EXPECT_EQ(may.grid[0][6].day, 6);
    EXPECT_EQ(may.grid[4][3].day, 31);
    EXPECT_EQ(may.grid[4][4].day, 0);
    for (const DayCell& c : may.grid[5]) EXPECT_EQ(c.day, 0);
    // The last day of the month, whose pillars head a Ba Zi calendar.
    EXPECT_EQ(day_of(may.last_day.date), 31);
    EXPECT_EQ(may.last_day.lunar.month, 4);
    EXPECT_EQ(may.last_day.month_stem, 7);
}

// The rows a month takes, 4 to 6, whether or not the calendar shows week
// numbers; the ISO week of each row (by its Monday, which may lie in the
// month before) only when it does, 0 for the rows past the month.
TEST(MonthGrid, RowsAndTheirWeeks) {
    const struct {
        std::int16_t year, month;
        WeekStart start;
        int rows;
        std::array<int, 6> weeks;
    } cases[] = {
        {2015, 2, WeekStart::sunday, 4, {6, 7, 8, 9, 0, 0}},  // 28 days from a Sunday
        {2000, 5, WeekStart::sunday, 5, {18, 19, 20, 21, 22, 0}},
        {2000, 1, WeekStart::sunday, 6, {52, 1, 2, 3, 4, 5}},  // from a Saturday: 27 December 1999 is in week 52
        {2021, 2, WeekStart::monday, 4, {5, 6, 7, 8, 0, 0}},
        {2026, 12, WeekStart::monday, 5, {49, 50, 51, 52, 53, 0}},
    };
    for (const auto& c : cases) {
        const DaySpan days = month_days(c.year, c.month, no_day_notes());
        const TextMonth numbered = text_month_of(days, false, c.start, WeekNumbers::iso);
        const TextMonth plain = text_month_of(days, false, c.start, WeekNumbers::none);
        EXPECT_EQ(numbered.rows, c.rows) << c.year << '-' << c.month;
        EXPECT_EQ(plain.rows, c.rows) << c.year << '-' << c.month;
        EXPECT_EQ(numbered.weeks, c.weeks) << c.year << '-' << c.month;
        EXPECT_EQ(plain.weeks, (std::array<int, 6>{})) << c.year << '-' << c.month;
    }
}

// The new year of 2015 falls on Yushui, 19 February: the term is shown there
// and the month's name on the 20th, the next cell of the walk.
TEST(MonthGrid, DeferredMonthLabelInTheWalk) {
    const TextMonth february = text_month_of(month_days(2015, 2, no_day_notes()), false);
    EXPECT_TRUE(same_cell(february.grid[2][4], term_cell(19, 2)));
    EXPECT_TRUE(same_cell(february.grid[2][5], month_cell(20, 1, false)));
    EXPECT_TRUE(same_cell(february.grid[2][6], lunar_cell(21, 3)));
    // Nothing carries over into the next month's walk.
    const TextMonth march = text_month_of(month_days(2015, 3, no_day_notes()), false);
    EXPECT_TRUE(same_cell(march.grid[0][0], lunar_cell(1, 11)));
}

}  // namespace
}  // namespace moonleaf
