// The day model: the facts of a day as every output reads them, built a
// month or a range at a time by walking from the first day.
#include <gtest/gtest.h>

#include <chrono>
#include <string>
#include <utility>
#include <vector>

#include "calendar/day_computation.h"
#include "calendar/lunar_walk.h"
#include "calendar/solar_terms.h"
#include "calendar/lunar_year_table.h"
#include "model/day_span.h"
#include "notes/day_notes.h"
#include "notes/note_line.h"
#include "sky/day_sky.h"
#include "support/date_refusal.h"

namespace moonleaf {
namespace {

// The notes of note lines for a year, and after them the official lines, as
// a file with a "Covers:" key gives them.
DayNotes notes_of(std::initializer_list<const char*> lines, int year,
                  std::initializer_list<const char*> official_lines = {}) {
    std::vector<NoteRule> rules;
    long number = 0;
    for (const auto& [file, official] : {std::pair{lines, false}, std::pair{official_lines, true}}) {
        for (const char* line : file) {
            ParsedNoteLine parsed = parse_note_line(line, ++number);
            EXPECT_EQ(parsed.error, NoteLineError::none) << line;
            parsed.rule.official = official;
            rules.push_back(parsed.rule);
        }
    }
    return resolve_day_notes(rules, year).notes;
}

std::vector<std::string> texts_of(const std::vector<DayNote>& notes) {
    std::vector<std::string> texts;
    for (const DayNote& note : notes)
        texts.push_back(note.text + (note.holiday ? "*" : "") + (note.working_day ? "!" : "") +
                        (note.official ? " (official)" : ""));
    return texts;
}

TEST(DayModel, TableOfDays) {
    // A festival on an official working day, and a day of three notes.
    const DayNotes notes = notes_of({"02/14* Valentine's Day", "09/15 Dentist 9:30", "09/15* Mid-Autumn Festival",
                                     "09/15 Pick up Mum 18:00"},
                                    2026, {"2026/02/14! Working day (Spring Festival)"});
    const struct {
        int year, month, day;
        unsigned weekday;  // 0 = Sunday
        LunarDate lunar;
        int month_length;
        int term;
        int day_stem, day_branch;
        bool holiday, working_day;
        DayBadge badge;
        std::vector<std::string> listed;
    } cases[] = {
        // Lixia, the start of summer.
        {2000, 5, 5, 5, {2000, 4, 2, false}, 29, 7, 9, 11, false, false, DayBadge::none, {}},
        // The first day of the leap second month, of 29 days.
        {2023, 3, 22, 3, {2023, 2, 1, true}, 29, 0, 5, 3, false, false, DayBadge::none, {}},
        // The last day of a twelfth month of 29 days, the eve of lunar 2061.
        {2061, 1, 20, 4, {2060, 12, 29, false}, 29, 0, 4, 10, false, false, DayBadge::none, {}},
        {2026, 2, 14, 6, {2025, 12, 27, false}, 29, 0, 5, 7, false, true, DayBadge::working_day,
         {"Valentine's Day", "Working day (Spring Festival)! (official)"}},
        {2026, 9, 15, 2, {2026, 8, 5, false}, 29, 0, 8, 4, true, false, DayBadge::none,
         {"Dentist 9:30", "Mid-Autumn Festival*", "Pick up Mum 18:00"}},
    };
    for (const auto& c : cases) {
        const DaySpan month = month_days(static_cast<std::int16_t>(c.year), static_cast<std::int16_t>(c.month),
                                         c.year == 2026 ? notes : no_day_notes());
        const Day& day = month.day(c.day);
        const std::string where = std::to_string(c.year) + "-" + std::to_string(c.month) + "-" + std::to_string(c.day);
        EXPECT_EQ(day.date(), date_of(c.year, c.month, c.day)) << where;
        EXPECT_EQ(day.weekday.c_encoding(), c.weekday) << where;
        EXPECT_EQ(day.lunar(), c.lunar) << where;
        EXPECT_EQ(day.lunar_month_length, c.month_length) << where;
        EXPECT_EQ(day.term, c.term) << where;
        EXPECT_EQ(day.calendar.day_stem, c.day_stem) << where;
        EXPECT_EQ(day.calendar.day_branch, c.day_branch) << where;
        EXPECT_EQ(day.holiday, c.holiday) << where;
        EXPECT_EQ(day.working_day, c.working_day) << where;
        EXPECT_EQ(day.badge, c.badge) << where;
        EXPECT_EQ(texts_of(day.listed_notes()), c.listed) << where;
        // Without times the sky has nothing to say.
        EXPECT_FALSE(day.sky.term) << where;
        EXPECT_EQ(day.sky.phase_count, 0u) << where;
        EXPECT_FALSE(day.term_utc_seconds) << where;
    }
}

// The walk finds every day's lunar date, month length and pillars as the
// table does for each day alone, from the table's first day to its last.
TEST(DayModel, WalkAgreesWithEachDayAlone) {
    const Date first = date_of(1840, 2, 3);
    const Date last = date_of(2101, 1, 28);
    const DaySpan span = days_between(first, last, NotesOfYears{});
    ASSERT_EQ(span.size(), static_cast<std::size_t>(lunar_year_starts.back()));
    int run = 0;  // days since the lunar month began
    for (std::size_t i = 0; i < span.size(); ++i) {
        const Day& day = span.days[i];
        const DayInfo alone = day_info_of(day.date());
        ASSERT_EQ(day.lunar(), alone.lunar) << year_of(day.date()) << '-' << month_of(day.date());
        ASSERT_EQ(day.calendar.month_stem, alone.month_stem);
        ASSERT_EQ(day.calendar.day_branch, alone.day_branch);
        ASSERT_EQ(day.term, term_of_day(alone));
        run = day.lunar().day == 1 ? 1 : run + 1;
        // A month is as long as its last day's number.
        const bool month_ends = i + 1 == span.size() || span.days[i + 1].lunar().day == 1;
        if (month_ends) {
            ASSERT_EQ(day.lunar_month_length, run);
        }
    }
    LunarWalk walk(std::chrono::sys_days{last});
    EXPECT_EQ(testing::date_refusal([&] { walk.advance(); }), "Year out of range.");
}

// A range across a new year takes each day's notes from its own year, and
// a year without a table has none.
TEST(DayModel, RangeTakesTheNotesOfEachYear) {
    std::vector<std::unique_ptr<const DayNotes>> years;
    years.push_back(std::make_unique<const DayNotes>(notes_of({"12/31 Old year"}, 2026)));
    years.push_back(std::make_unique<const DayNotes>(notes_of({"01/01* New year"}, 2027)));
    const DaySpan span = days_between(date_of(2026, 12, 31), date_of(2028, 1, 1), NotesOfYears{2026, years});
    ASSERT_EQ(span.size(), 367u);
    EXPECT_EQ(texts_of(span.front().listed_notes()), std::vector<std::string>{"Old year"});
    EXPECT_EQ(texts_of(span.days[1].listed_notes()), std::vector<std::string>{"New year*"});
    EXPECT_TRUE(span.back().listed_notes().empty());
}

// The months of a run asked for in turn, each walked on from the one before
// where it follows it, are the months that month_days builds alone: on
// through a year's end, back to an earlier month, the same month twice, each
// with its own year's notes or none, with the sky and without, and past the
// table's end the same refusal, after which a month is right again.
TEST(DayModel, MonthsInTurnAreTheMonthsAlone) {
    const DayNotes year_2026 = notes_of({"12/31 Old year", "12/25* Christmas"}, 2026);
    const DayNotes year_2027 = notes_of({"01/01* New year"}, 2027);
    const sky::SkyDays sky;
    const struct {
        std::int16_t year, month;
        const DayNotes* notes;
        const sky::SkyDays* sky;
    } asked[] = {
        {2026, 11, &year_2026, nullptr}, {2026, 12, &year_2026, nullptr}, {2027, 1, &year_2027, nullptr},
        {2027, 2, &year_2027, &sky},     {2000, 5, &no_day_notes(), nullptr}, {2000, 5, &year_2026, nullptr},
        {2000, 2, &no_day_notes(), &sky}, {2000, 3, &no_day_notes(), nullptr}, {2100, 12, &no_day_notes(), nullptr},
    };
    const auto same_days = [](const DaySpan& walked, const DaySpan& alone) {
        if (walked.size() != alone.size()) return false;
        for (std::size_t i = 0; i < walked.size(); ++i) {
            const Day& a = walked.days[i];
            const Day& b = alone.days[i];
            const bool same = a.date() == b.date() && a.lunar() == b.lunar() && a.weekday == b.weekday &&
                              a.lunar_month_length == b.lunar_month_length && a.term == b.term &&
                              a.calendar.year_stem == b.calendar.year_stem &&
                              a.calendar.month_branch == b.calendar.month_branch &&
                              a.calendar.day_stem == b.calendar.day_stem && a.notes.data() == b.notes.data() &&
                              a.notes.size() == b.notes.size() && a.holiday == b.holiday &&
                              a.working_day == b.working_day && a.badge == b.badge &&
                              a.sky.term.has_value() == b.sky.term.has_value() &&
                              a.sky.phase_count == b.sky.phase_count && a.term_utc_seconds == b.term_utc_seconds;
            if (!same) return false;
        }
        return true;
    };
    MonthsInTurn months;
    for (const auto& m : asked) {
        const DaySpan alone = month_days(m.year, m.month, *m.notes, m.sky);
        EXPECT_TRUE(same_days(months.month(m.year, m.month, *m.notes, m.sky), alone)) << m.year << '-' << m.month;
    }
    // The Christmas holiday and the new year's notes arrived on their days.
    EXPECT_TRUE(months.month(2026, 12, year_2026).day(25).holiday);
    EXPECT_EQ(texts_of(months.month(2027, 1, year_2027).day(1).listed_notes()), std::vector<std::string>{"New year*"});
    // January 2101 runs past the table: refused on from December 2100 as alone.
    months.month(2100, 12, no_day_notes());
    EXPECT_EQ(testing::date_refusal([&] { months.month(2101, 1, no_day_notes()); }), "Year out of range.");
    EXPECT_EQ(testing::date_refusal([&] { month_days(2101, 1, no_day_notes()); }), "Year out of range.");
    EXPECT_TRUE(same_days(months.month(1841, 1, no_day_notes()), month_days(1841, 1, no_day_notes())));
}

// With the times asked for, a term day has its instant in civil time and in
// UTC, and the Moon's phases fall on their days.
TEST(DayModel, SkyOfTheDays) {
    const sky::SkyDays sky;
    const DaySpan may = month_days(2000, 5, no_day_notes(), &sky);
    const Day& lixia = may.day(5);
    ASSERT_TRUE(lixia.sky.term);
    EXPECT_EQ(lixia.sky.term->hour, 12);
    EXPECT_EQ(lixia.sky.term->minute, 50);
    ASSERT_TRUE(lixia.term_utc_seconds);
    // 2000-05-05 04:50 UTC is 12:50 in China.
    EXPECT_GE(*lixia.term_utc_seconds, 957502200);
    EXPECT_LT(*lixia.term_utc_seconds, 957502260);
    const Day& new_moon = may.day(4);
    ASSERT_EQ(new_moon.sky.phase_count, 1u);
    EXPECT_EQ(new_moon.sky.phases[0].phase, sky::MoonPhase::new_moon);
    EXPECT_FALSE(may.day(6).sky.term);
    EXPECT_EQ(may.day(6).sky.phase_count, 0u);
}

}  // namespace
}  // namespace moonleaf
