// The statutory days off of China's holiday laws, as data/holidays-cn.ini
// keeps them ("Statutory:" lines), against the laws themselves: every year
// from 1950 to 2100 that the file's arrangement does not cover has exactly
// the days of the law then in force as official days off, each under its
// name and with no working day; in the years it covers (2004-2026) every day
// of the law is a day off of the arrangement. The law's days are found here
// one day after the other, from the calendar's lunar date and solar terms of
// each day, not by the rules' own reckoning.
#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <string>
#include <vector>

#include "calendar/day_computation.h"
#include "calendar/gregorian.h"
#include "calendar/solar_terms.h"
#include "driver/resource_file.h"
#include "driver/resource_text.h"
#include "notes/day_notes.h"
#include "support/fake_platform.h"

namespace moonleaf {
namespace {

struct MonthDay {
    int month;
    int day;
};

// The days off of one law, for the years it was in force.
struct Law {
    int first;
    int last;
    std::vector<MonthDay> gregorian;  // 元旦, 劳动节, 国庆节
    int spring_days;                  // 春节 from 正月初一
    bool eve;                         // 除夕 is a day of 春节
    bool three_festivals;             // 清明 (the term's day), 端午 (5/5), 中秋 (8/15)
};

// 全国年节及纪念日放假办法 (1949) and its revisions: of 18 September 1999
// (国庆节 10/1-10/3 at once, 劳动节 5/1-5/3 from 2000), of 2007 (from
// 2008: 春节 除夕-初二, 清明, 端午, 中秋, 劳动节 5/1), of 2013 (from 2014:
// 春节 初一-初三) and of 2024 (from 2025: 春节 除夕-初三, 劳动节 5/1-5/2).
const Law laws[] = {
    {1950, 1998, {{1, 1}, {5, 1}, {10, 1}, {10, 2}}, 3, false, false},
    {1999, 1999, {{1, 1}, {5, 1}, {10, 1}, {10, 2}, {10, 3}}, 3, false, false},
    {2000, 2007, {{1, 1}, {5, 1}, {5, 2}, {5, 3}, {10, 1}, {10, 2}, {10, 3}}, 3, false, false},
    {2008, 2013, {{1, 1}, {5, 1}, {10, 1}, {10, 2}, {10, 3}}, 2, true, true},
    {2014, 2024, {{1, 1}, {5, 1}, {10, 1}, {10, 2}, {10, 3}}, 3, false, true},
    {2025, 2100, {{1, 1}, {5, 1}, {5, 2}, {10, 1}, {10, 2}, {10, 3}}, 3, true, true},
};

constexpr int qingming = 5;  // the fifth term from 立春

const Law& law_of(int year) {
    for (const Law& law : laws)
        if (year >= law.first && year <= law.last) return law;
    return laws[0];
}

// The law's names for a day, sorted: none when the day is no day off of the
// law, two when a lunar holiday meets a Gregorian one (中秋 on 3 October 2028).
std::vector<std::string> law_day_names(const Law& law, const Date& date) {
    using std::chrono::days;
    using std::chrono::sys_days;
    std::vector<std::string> names;
    const int month = month_of(date);
    const int day = day_of(date);
    for (const MonthDay& d : law.gregorian) {
        if (d.month == month && d.day == day) names.push_back(month == 1 ? "元旦" : month == 5 ? "劳动节" : "国庆节");
    }
    const DayInfo info = day_info_of(date);
    const LunarDate& lunar = info.lunar;
    const LunarDate next = day_info_of(Date{sys_days{date} + days{1}}).lunar;
    if (!lunar.leap && lunar.month == 1 && lunar.day <= law.spring_days) names.push_back("春节");
    if (law.eve && !next.leap && next.month == 1 && next.day == 1) names.push_back("春节");
    if (law.three_festivals) {
        if (term_of_day(info) == qingming) names.push_back("清明节");
        if (!lunar.leap && lunar.month == 5 && lunar.day == 5) names.push_back("端午节");
        if (!lunar.leap && lunar.month == 8 && lunar.day == 15) names.push_back("中秋节");
    }
    std::ranges::sort(names);
    return names;
}

class StatutoryDays : public ::testing::Test {
protected:
    void SetUp() override {
        const ResourceFileResult read =
            apply_resource_text(read_resource_text(MOONLEAF_SOURCE_DIR "/data/holidays-cn.ini", fake), draft,
                                fake.diagnostics());
        ASSERT_EQ(read.problem, OpenProblem::none);
        ASSERT_EQ(fake.errors(), "");
        ASSERT_EQ(draft.covers.size(), 1u);
    }
    testing::FakePlatform fake;
    RunDraft draft;
};

TEST_F(StatutoryDays, EveryYearOfEveryLawHasItsDaysOff) {
    const YearSpan covered = draft.covers[0].years;
    int law_years = 0;
    for (int year = 1950; year <= 2100; ++year) {
        const Law& law = law_of(year);
        const YearNotes notes = resolve_day_notes(draft.note_rules, year);
        const bool arranged = year >= covered.first && year <= covered.last;
        int days_of_law = 0;
        for (int month = 1; month <= 12; ++month) {
            for (int day = 1; day <= month_length(year, month); ++day) {
                const Date date = date_of(year, month, day);
                const std::vector<std::string> names = law_day_names(law, date);
                const DayBadge badge = notes.notes.badge_of(month, day);
                const std::string where = std::to_string(year) + "-" + std::to_string(month) + "-" + std::to_string(day);
                if (!names.empty()) {
                    ++days_of_law;
                    EXPECT_EQ(badge, DayBadge::day_off) << where << " " << names[0];
                }
                if (arranged) continue;
                // Beyond the arrangement, the law's days alone, under its names.
                std::vector<std::string> shown;
                for (const DayNote& note : notes.notes.notes_of(month, day)) {
                    shown.push_back(note.text);
                    EXPECT_TRUE(note.official && note.holiday) << where;
                }
                std::ranges::sort(shown);
                EXPECT_EQ(shown, names) << where;
                EXPECT_EQ(badge, names.empty() ? DayBadge::none : DayBadge::day_off) << where;
            }
        }
        // 元旦 1, 春节 3 and the days of May and October at least.
        EXPECT_GE(days_of_law, 7) << year;
        if (!arranged) ++law_years;
    }
    EXPECT_EQ(law_years, 2100 - 1950 + 1 - (covered.last - covered.first + 1));
}

// 除夕, the last day of the twelfth month, is a day off of the laws that
// have it whether the month has 29 days or 30: in 2027 it is the 29th (5
// February), in 2030 the 30th, in 2012 (of the arrangement) the 29th.
TEST_F(StatutoryDays, NewYearsEveFallsOnTheLastDayOfTheTwelfthMonth) {
    const struct {
        int year;
        int month;
        int day;
        int lunar_day;
    } eves[] = {{2027, 2, 5, 29}, {2028, 1, 25, 29}, {2030, 2, 2, 30}, {2012, 1, 22, 29}};
    for (const auto& eve : eves) {
        const YearNotes notes = resolve_day_notes(draft.note_rules, eve.year);
        EXPECT_EQ(notes.notes.badge_of(eve.month, eve.day), DayBadge::day_off) << eve.year;
        EXPECT_EQ(day_info_of(date_of(eve.year, eve.month, eve.day)).lunar.day, eve.lunar_day) << eve.year;
        EXPECT_EQ(law_day_names(law_of(eve.year), date_of(eve.year, eve.month, eve.day)), std::vector<std::string>{"春节"})
            << eve.year;
    }
}

}  // namespace
}  // namespace moonleaf
