#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "calendar/day_computation.h"
#include "calendar/gregorian.h"
#include "calendar/lunar_marks.h"

namespace moonleaf {
namespace {

using Kind = LunarMark::Kind;

LunarMark term(int number) { return {Kind::term, number, false, 0, 0}; }
LunarMark month(int number, bool leap = false) { return {Kind::month_name, number, leap, 0, 0}; }
LunarMark lunar_day(int number) { return {Kind::day_name, number, false, 0, 0}; }

std::vector<LunarMark> marks(const DayInfo& day, MarkStyle style, bool ba_zi = false) {
    const LunarMarks found = lunar_marks_of(day, style, ba_zi);
    return {found.begin(), found.end()};
}

std::string date_text(int year, int month, int day) {
    return std::to_string(year) + "-" + std::to_string(month) + "-" + std::to_string(day);
}

// Real days: plain days, month starts, leap month starts, term days, and
// lunar months that begin on a term day, whose name the one-mark style moves
// to their second day while the all-marks style shows everything at once.
TEST(LunarMarks, BothStylesOnDaysOfTheTable) {
    const struct {
        int year, month, day;
        std::vector<LunarMark> one, all;
    } cases[] = {
        {2000, 5, 12, {lunar_day(9)}, {lunar_day(9)}},
        {2000, 5, 4, {month(4)}, {month(4), lunar_day(1)}},                // fourth month begins
        {2000, 5, 5, {term(7)}, {lunar_day(2), term(7)}},                  // Lixia on lunar day 2: no month begins
        {2000, 5, 6, {lunar_day(3)}, {lunar_day(3)}},
        {2023, 3, 22, {month(2, true)}, {month(2, true), lunar_day(1)}},  // the leap second month begins
        {2023, 3, 21, {term(4)}, {lunar_day(30), term(4)}},               // Chunfen, the day before
        {2015, 2, 19, {term(2)}, {month(1), lunar_day(1), term(2)}},      // new year on Yushui
        {2015, 2, 20, {month(1)}, {lunar_day(2)}},                        // the deferred label
        {2015, 2, 21, {lunar_day(3)}, {lunar_day(3)}},
        {2014, 12, 22, {term(22)}, {month(11), lunar_day(1), term(22)}},  // the eleventh month on Dongzhi
        {2014, 12, 23, {month(11)}, {lunar_day(2)}},
        {2015, 1, 20, {term(24)}, {month(12), lunar_day(1), term(24)}},   // January reads the year before's terms
        {2015, 1, 21, {month(12)}, {lunar_day(2)}},
        {1905, 2, 4, {term(1)}, {month(1), lunar_day(1), term(1)}},
        {1905, 2, 5, {month(1)}, {lunar_day(2)}},
        {2033, 12, 21, {term(22)}, {lunar_day(30), term(22)}},
        {2033, 12, 22, {month(11, true)}, {month(11, true), lunar_day(1)}},  // the leap eleventh month
        {2033, 12, 23, {lunar_day(2)}, {lunar_day(2)}},                      // its first day was no term day
        {2061, 1, 20, {lunar_day(29)}, {lunar_day(29)}},
        {2061, 1, 21, {month(1)}, {month(1), lunar_day(1)}},             // the new year of 2061
        {2100, 12, 31, {month(12)}, {month(12), lunar_day(1)}},
        {2101, 1, 28, {lunar_day(29)}, {lunar_day(29)}},                  // the table's last day
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(date_text(c.year, c.month, c.day));
        const DayInfo day = day_info_of(date_of(c.year, c.month, c.day));
        EXPECT_EQ(marks(day, MarkStyle::one_mark), c.one);
        EXPECT_EQ(marks(day, MarkStyle::all_marks), c.all);
    }
}

// The deferred label of a leap month, which the table never has: only the
// day before decides, whatever month the day lies in.
TEST(LunarMarks, DeferredLeapMonthLabel) {
    DayInfo day;
    day.date = date_of(2000, 5, 6);  // 5 May 2000 is Lixia
    day.lunar = {2000, 4, 2, true};
    EXPECT_EQ(marks(day, MarkStyle::one_mark), std::vector<LunarMark>{month(4, true)});
    day.date = date_of(2000, 5, 7);  // the day before is no term day
    EXPECT_EQ(marks(day, MarkStyle::one_mark), std::vector<LunarMark>{lunar_day(2)});
    day.date = date_of(2000, 5, 6);
    day.lunar.day = 3;  // lunar day 3 after a term day
    EXPECT_EQ(marks(day, MarkStyle::one_mark), std::vector<LunarMark>{lunar_day(3)});
}

TEST(LunarMarks, BaZiTakesThePlaceOfEveryOtherMark) {
    for (const Date date : {date_of(2015, 2, 19), date_of(2015, 2, 20), date_of(2023, 3, 22), date_of(2000, 5, 12)}) {
        SCOPED_TRACE(date_text(year_of(date), month_of(date), day_of(date)));
        const DayInfo day = day_info_of(date);
        const LunarMark ba_zi{Kind::ba_zi, 0, false, day.day_stem, day.day_branch};
        EXPECT_EQ(marks(day, MarkStyle::one_mark, true), std::vector<LunarMark>{ba_zi});
        // The desk panels show no Ba Zi.
        EXPECT_EQ(marks(day, MarkStyle::all_marks, true), marks(day, MarkStyle::all_marks, false));
    }
}

TEST(LunarMarks, AnEmptyDayHasNone) {
    const DayInfo empty;
    EXPECT_TRUE(marks(empty, MarkStyle::one_mark, true).empty());
    EXPECT_TRUE(marks(empty, MarkStyle::all_marks).empty());
    EXPECT_EQ(lunar_marks_of(empty, MarkStyle::one_mark, false).first().kind, Kind::none);
}

}  // namespace
}  // namespace moonleaf
