#include <gtest/gtest.h>

#include "base/run_settings.h"
#include "calendar/day_info.h"
#include "text/month_grid.h"
#include "text_output_capture.h"

namespace moonleaf {
namespace {

using testing::reset_program_state;

class MarkCellTest : public ::testing::Test {
protected:
    MarkCellTest() { reset_program_state(); }
    ~MarkCellTest() override { reset_program_state(); }

    // Marks cell (0, 0) for a day of the Gregorian month with the given lunar
    // date and term flags.
    static DayCell mark(int month, int lunar_month, int lunar_day, int leap, int first_term, int second_term) {
        day_info.month = static_cast<std::int16_t>(month);
        day_info.day = 10;
        day_info.lunar_month = static_cast<std::int16_t>(lunar_month);
        day_info.lunar_day = static_cast<std::int16_t>(lunar_day);
        day_info.leap = static_cast<std::int16_t>(leap);
        day_info.is_first_term = static_cast<std::int16_t>(first_term);
        day_info.is_second_term = static_cast<std::int16_t>(second_term);
        month_grid[0][0] = DayCell{};
        mark_cell(0, 0);
        return month_grid[0][0];
    }
};

TEST_F(MarkCellTest, OneMarkPerDayFirstRuleWins) {
    const struct {
        const char* what;
        int month, lunar_month, lunar_day, leap, first_term, second_term;
        int pending_before;
        int term, month_mark, lunar_day_shown, pending_after;
    } cases[] = {
        {"plain lunar day", 5, 4, 12, 0, 0, 0, 0, 0, 0, 12, 0},
        {"month start", 5, 4, 1, 0, 0, 0, 0, 0, 4, 0, 0},
        {"leap month start", 5, 4, 1, 1, 0, 0, 0, 0, 84, 0, 0},
        {"first term of June", 6, 5, 14, 0, 1, 0, 0, 9, 0, 0, 0},
        {"second term of June", 6, 5, 29, 0, 0, 1, 0, 10, 0, 0, 0},
        {"first term of January", 1, 12, 3, 0, 1, 0, 0, 23, 0, 0, 0},
        {"second term of January", 1, 12, 18, 0, 0, 1, 0, 24, 0, 0, 0},
        {"first term of February", 2, 1, 5, 0, 1, 0, 0, 1, 0, 0, 0},
        {"second term of December", 12, 11, 20, 0, 0, 1, 0, 22, 0, 0, 0},
        {"month start on a first term", 2, 1, 1, 0, 1, 0, 0, 1, 0, 0, 1},
        {"month start on a second term", 2, 1, 1, 0, 0, 1, 0, 2, 0, 0, 1},
        {"deferred start on day 2", 2, 1, 2, 0, 0, 0, 1, 0, 1, 0, 0},
        {"deferred leap start on day 2", 5, 4, 2, 1, 0, 0, 1, 0, 84, 0, 0},
        {"day 2 without a deferred start", 2, 1, 2, 0, 0, 0, 0, 0, 0, 2, 0},
        {"pending flag waits for day 2", 2, 1, 3, 0, 0, 0, 1, 0, 0, 3, 1},
    };
    for (const auto& c : cases) {
        month_start_pending = c.pending_before;
        const DayCell cell = mark(c.month, c.lunar_month, c.lunar_day, c.leap, c.first_term, c.second_term);
        EXPECT_EQ(cell.term, c.term) << c.what;
        EXPECT_EQ(cell.month_mark, c.month_mark) << c.what;
        EXPECT_EQ(cell.lunar_day, c.lunar_day_shown) << c.what;
        EXPECT_EQ(cell.stem_mark, 0) << c.what;
        EXPECT_EQ(month_start_pending, c.pending_after) << c.what;
    }
}

TEST_F(MarkCellTest, BaZiMarksReplaceEverythingElse) {
    settings.bazi = 1;
    day_info.day_stem = 6;    // Geng
    day_info.day_branch = 2;  // Yin
    const DayCell cell = mark(2, 1, 1, 0, 1, 0);  // a month start on a term day
    EXPECT_EQ(cell.stem_mark, 7);
    EXPECT_EQ(cell.branch_mark, 3);
    EXPECT_EQ(cell.term, 0);
    EXPECT_EQ(cell.month_mark, 0);
    EXPECT_EQ(cell.lunar_day, 0);
    EXPECT_EQ(month_start_pending, 0);

    day_info.day_stem = 0;
    day_info.day_branch = 0;
    const DayCell first = mark(2, 1, 2, 0, 0, 0);
    EXPECT_EQ(first.stem_mark, 1);
    EXPECT_EQ(first.branch_mark, 1);
}

TEST_F(MarkCellTest, ClearGridKeepsOnlyTheBaZiMarks) {
    for (auto& row : month_grid)
        for (DayCell& c : row) c = DayCell{12, 3, 84, 9, 5, 7};
    clear_grid();
    for (const auto& row : month_grid) {
        for (const DayCell& c : row) {
            EXPECT_EQ(c.day, 0);
            EXPECT_EQ(c.term, 0);
            EXPECT_EQ(c.month_mark, 0);
            EXPECT_EQ(c.lunar_day, 0);
            EXPECT_EQ(c.stem_mark, 5);
            EXPECT_EQ(c.branch_mark, 7);
        }
    }
}

TEST_F(MarkCellTest, FillMonthGridPlacesTheDaysOfTheMonth) {
    // May 2000 begins on a Monday and has 31 days; the 28th to the 31st fill row 4.
    fill_month_grid(2000, 5);
    EXPECT_EQ(month_grid[0][0].day, 0);
    EXPECT_EQ(month_grid[0][1].day, 1);
    EXPECT_EQ(month_grid[0][6].day, 6);
    EXPECT_EQ(month_grid[4][3].day, 31);
    EXPECT_EQ(month_grid[4][4].day, 0);
    for (const DayCell& c : month_grid[5]) EXPECT_EQ(c.day, 0);
}

}  // namespace
}  // namespace moonleaf
