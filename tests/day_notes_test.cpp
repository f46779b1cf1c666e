#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "calendar/day_notes.h"
#include "calendar/gregorian.h"
#include "calendar/lunar_notes.h"
#include "driver/note_line.h"
#include "support/fake_platform.h"

namespace moonleaf {
namespace {

// Note lines as a resource file gives them, numbered from 1, resolved for a year.
struct Lines {
    std::vector<NoteRule> rules;
    std::vector<NoteLineError> errors;

    explicit Lines(std::initializer_list<const char*> lines) {
        long number = 0;
        for (const char* line : lines) {
            ParsedNoteLine parsed = parse_note_line(line, ++number);
            errors.push_back(parsed.error);
            if (parsed.error == NoteLineError::none) rules.push_back(parsed.rule);
        }
    }
    YearNotes for_year(int year) const { return resolve_day_notes(rules, year); }
};

std::optional<std::string> text(const YearNotes& notes, int month, int day) {
    return notes.notes.note_text[static_cast<std::size_t>(note_slot(month, day))];
}

class DayNotesTest : public ::testing::Test {
protected:
    void SetUp() override { testing::reset_program_state(); }  // builds the lunar year table
};

TEST_F(DayNotesTest, NoteLinesAreReadOrRefused) {
    using E = NoteLineError;
    using K = NoteDateKind;
    const struct {
        const char* line;
        K kind;
        int month, day, count, weekday;
        bool holiday;
        const char* text;
    } cases[] = {
        {"12/25* Christmas", K::fixed, 12, 25, 0, 0, true, "Christmas"},
        {"12.24 Eve", K::fixed, 12, 24, 0, 0, false, "Eve"},
        {"12 31\tSilvester", K::fixed, 12, 31, 0, 0, false, "Silvester"},
        {"02/29 Leap day", K::fixed, 2, 29, 0, 0, false, "Leap day"},
        {"01/01*", K::fixed, 1, 1, 0, 0, true, ""},
        {"05+20 Mother's Day", K::nth_from_start, 5, 0, 2, 0, false, "Mother's Day"},
        {"05-11* Memorial Day", K::nth_from_end, 5, 0, 1, 1, true, "Memorial Day"},
        {"05+00 x", K::nth_from_start, 5, 0, 0, 0, false, "x"},  // no such day in any year: resolved later
        {"L08/15* Mid-Autumn Festival", K::lunar, 8, 15, 0, 0, true, "Mid-Autumn Festival"},
        {"L12/30 Eve", K::lunar, 12, 30, 0, 0, false, "Eve"},
        {"07/04 0123456789012345678901234567890123456789", K::fixed, 7, 4, 0, 0, false,
         "01234567890123456789012345678901"},
    };
    for (const auto& c : cases) {
        const ParsedNoteLine parsed = parse_note_line(c.line, 7);
        ASSERT_EQ(parsed.error, E::none) << c.line;
        EXPECT_EQ(parsed.rule.kind, c.kind) << c.line;
        EXPECT_EQ(parsed.rule.month, c.month) << c.line;
        EXPECT_EQ(parsed.rule.day, c.day) << c.line;
        EXPECT_EQ(parsed.rule.count, c.count) << c.line;
        EXPECT_EQ(parsed.rule.weekday, c.weekday) << c.line;
        EXPECT_EQ(parsed.rule.holiday, c.holiday) << c.line;
        EXPECT_EQ(parsed.rule.text, c.text) << c.line;
        EXPECT_EQ(parsed.rule.line_number, 7) << c.line;
    }
    const struct {
        const char* line;
        E error;
    } refused[] = {
        {"13/01 x", E::month_out_of_range},
        {"00/10 x", E::month_out_of_range},
        {"1a/05 x", E::month_out_of_range},
        {"4", E::month_out_of_range},
        {"L13/01 x", E::month_out_of_range},
        {"L", E::month_out_of_range},
        {"02/30 x", E::day_out_of_range},
        {"04/31 x", E::day_out_of_range},
        {"12/2 two", E::day_out_of_range},     // a blank is no digit
        {"12/3 three", E::day_out_of_range},
        {"12/a1 x", E::day_out_of_range},
        {"1225 Christmas", E::day_out_of_range},  // the day would be "5 "
        {"05+07 x", E::day_out_of_range},         // weekday 7
        {"05+x1 x", E::day_out_of_range},
        {"01/4", E::day_out_of_range},
        {"12", E::day_out_of_range},
        {"L08/31 x", E::day_out_of_range},
        {"L08/00 x", E::day_out_of_range},
        {"L05+20 x", E::day_out_of_range},  // lunar dates have no weekday rules
    };
    for (const auto& c : refused) EXPECT_EQ(parse_note_line(c.line, 7).error, c.error) << c.line;
}

TEST_F(DayNotesTest, TextsBeyondAsciiBecomeLatin1) {
    const struct {
        std::string line;
        std::string text;
        bool replaced;
    } cases[] = {
        {"03/19 Jos\xc3\xa9's day", "Jos\xe9's day", false},
        {"03/19 Wei\xc3\x9f", "Wei\xdf", false},
        {"03/19 Jos\xe9 (Latin-1)", "Jos\xe9 (Latin-1)", false},  // not UTF-8: taken as Latin-1
        {"03/19 \xe6\x98\xa5\xe8\x8a\x82 Spring", "?? Spring", true},
        {"03/19 \xf0\x9f\x8e\x82 cake", "? cake", true},
        {"03/19 a\xc2\x85" "b", "a b", false},  // a C1 control character is no letter
        {"03/19 \xc3", "\xc3", false},          // a sequence cut short
        {"03/19 \xed\xa0\x80", "\xed\xa0 ", false},  // a surrogate is no character: three Latin-1 bytes
        {"03/19 \xc0\xaf", "\xc0\xaf", false},          // nor an overlong form
        // 32 characters of two bytes each are kept whole, and no more.
        {"03/19 " + std::string(20, 'a') + [] { std::string s; for (int i = 0; i < 14; ++i) s += "\xc3\xa9"; return s; }(),
         std::string(20, 'a') + std::string(12, '\xe9'), false},
    };
    for (const auto& c : cases) {
        const ParsedNoteLine parsed = parse_note_line(c.line, 1);
        EXPECT_EQ(parsed.rule.text, c.text) << c.line;
        EXPECT_EQ(parsed.rule.beyond_latin1, c.replaced) << c.line;
    }
}

// Beside the printers' Latin-1, the text is kept whole as UTF-8 for the
// documents that can carry any character.
TEST_F(DayNotesTest, TextsAreKeptWholeInUtf8) {
    const std::string long_text = "\xe6\x98\xa5\xe8\x8a\x82 " + std::string(40, 'a');  // past the Latin-1 limit
    const struct {
        std::string line;
        std::string utf8;
    } cases[] = {
        {"L01/01* \xe6\x98\xa5\xe8\x8a\x82", "\xe6\x98\xa5\xe8\x8a\x82"},
        {"03/19 Jos\xc3\xa9's day", "Jos\xc3\xa9's day"},
        {"03/19 Jos\xe9 (Latin-1)", "Jos\xc3\xa9 (Latin-1)"},  // not UTF-8: the Latin-1 character
        {"03/19 \xf0\x9f\x8e\x82 cake", "\xf0\x9f\x8e\x82 cake"},
        {"03/19 a\xc2\x85" "b\tc\x7f" "d", "a b c d"},  // control characters are blanks
        {"03/19 \xed\xa0\x80", "\xc3\xad\xc2\xa0 "},  // a surrogate: three Latin-1 bytes, the last a C1 control
        {"03/19 " + long_text, long_text},
        {"03/19*", ""},
    };
    for (const auto& c : cases) {
        const ParsedNoteLine parsed = parse_note_line(c.line, 1);
        EXPECT_EQ(parsed.rule.utf8_text, c.utf8) << c.line;
    }
    // The resolved notes carry both texts, and a line without text keeps both.
    const Lines lines{"02/14 Caf\xe9 \xe6\x98\xa5", "02/14*"};
    const YearNotes notes = lines.for_year(2024);
    EXPECT_STREQ(notes.notes.text_of(2, 14), "Caf\xe9 ?");
    EXPECT_STREQ(notes.notes.utf8_text_of(2, 14), "Caf\xc3\xa9 \xe6\x98\xa5");
    EXPECT_EQ(notes.notes.utf8_text_of(2, 15), nullptr);
}

TEST_F(DayNotesTest, LaterLinesReplaceTextAndAlwaysTheFlag) {
    const Lines lines{"12/25* Christmas", "12/25 Christmas Day", "01/01 New Year", "01/01*"};
    const YearNotes notes = lines.for_year(2000);
    EXPECT_EQ(text(notes, 12, 25), "Christmas Day");
    EXPECT_FALSE(notes.notes.holiday_of(12, 25));
    EXPECT_EQ(text(notes, 1, 1), "New Year");  // no text: the flag changes, the text stays
    EXPECT_TRUE(notes.notes.holiday_of(1, 1));
}

TEST_F(DayNotesTest, LeapDayHasItsOwnSlot) {
    const Lines lines{"02/29 Leap day", "02/28 Last of February", "03/01 First of March"};
    for (int year : {2000, 2001}) {
        const YearNotes notes = lines.for_year(year);
        EXPECT_EQ(notes.notes.note_text[0], "Leap day");
        EXPECT_EQ(notes.notes.note_text[59], "Last of February");
        EXPECT_EQ(notes.notes.note_text[60], "First of March");
    }
}

TEST_F(DayNotesTest, WeekdayRulesFollowTheYearResolved) {
    const struct {
        const char* line;
        int year;
        int month, day;  // day 0: no such day, the line is out of range
    } cases[] = {
        {"05+20 Mother's Day", 2026, 5, 10},
        {"05+20 Mother's Day", 2027, 5, 9},
        {"05-11 Memorial Day", 2000, 5, 29},
        {"05-11 Memorial Day", 2027, 5, 31},
        {"11+44 Thanksgiving", 2000, 11, 23},
        {"09+11 Labour Day", 2001, 9, 3},
        {"09-10 Last Sunday", 2001, 9, 30},
        {"02+54 Fifth Thursday", 2024, 2, 29},  // 1 February 2024 is a Thursday, a leap year
        {"02+54 Fifth Thursday", 2015, 2, 0},   // 1 February 2015 is a Sunday
        {"02+54 Fifth Thursday", 2018, 2, 0},   // a Thursday, but a common year has no 29th
        {"05+60 x", 2000, 5, 0},
        {"05+00 x", 2000, 5, 0},
    };
    for (const auto& c : cases) {
        const YearNotes notes = Lines{"01/01 first", c.line}.for_year(c.year);
        if (c.day == 0) {
            EXPECT_EQ(notes.days_out_of_range, std::vector<long>{2}) << c.line << ' ' << c.year;
            continue;
        }
        EXPECT_TRUE(notes.days_out_of_range.empty()) << c.line << ' ' << c.year;
        EXPECT_TRUE(text(notes, c.month, c.day).has_value()) << c.line << ' ' << c.year;
    }
}

TEST_F(DayNotesTest, NthWeekdayForAnyYear) {
    EXPECT_EQ(nth_weekday(2000, 5, 2, 0, false), 14);
    EXPECT_EQ(nth_weekday(2000, 5, 1, 1, true), 29);
    EXPECT_EQ(nth_weekday(2000, 5, 1, 7, false), 0);
    // Years far outside the calendar's range must not break the rule.
    for (int year : {-32768, -5, 0, 1, 1752, 32767}) {
        const int day = nth_weekday(year, 3, 1, 3, false);
        EXPECT_GE(day, 1) << year;
        EXPECT_LE(day, 7) << year;
    }
}

// The festival file's dates, read off the lunar table for a year with a leap
// month (2023, leap second month), one with a leap eleventh month (2033) and
// one near the table's end.
TEST_F(DayNotesTest, FestivalsFallOnTheirLunarDates) {
    const struct {
        int lunar_month, lunar_day;
        std::vector<MonthDay> in_2023, in_2033, in_2057;
    } festivals[] = {
        {1, 1, {{1, 22}}, {{1, 31}}, {{2, 4}}},     // Spring Festival
        {1, 15, {{2, 5}}, {{2, 14}}, {{2, 18}}},    // Lantern Festival
        {5, 5, {{6, 22}}, {{6, 1}}, {{6, 6}}},      // Dragon Boat Festival
        {7, 7, {{8, 22}}, {{8, 1}}, {{8, 6}}},      // Qixi
        {7, 15, {{8, 30}}, {{8, 9}}, {{8, 14}}},    // Ghost Festival
        {8, 15, {{9, 29}}, {{9, 8}}, {{9, 13}}},    // Mid-Autumn Festival
        {9, 9, {{10, 23}}, {{10, 1}}, {{10, 7}}},   // Double Ninth
        {12, 8, {}, {{1, 8}}, {{1, 12}}},           // Laba: in 2023 it falls in January 2024
        {12, 23, {{1, 14}}, {{1, 23}}, {{1, 27}}},  // Little New Year
        {12, 30, {{1, 21}}, {{1, 30}}, {{2, 3}}},   // New Year's Eve
    };
    const auto same = [](const std::vector<MonthDay>& a, const std::vector<MonthDay>& b) {
        return std::equal(a.begin(), a.end(), b.begin(), b.end(),
                          [](MonthDay x, MonthDay y) { return x.month == y.month && x.day == y.day; });
    };
    for (const auto& f : festivals) {
        EXPECT_TRUE(same(days_of_lunar_date(2023, f.lunar_month, f.lunar_day), f.in_2023)) << f.lunar_month << '/' << f.lunar_day;
        EXPECT_TRUE(same(days_of_lunar_date(2033, f.lunar_month, f.lunar_day), f.in_2033)) << f.lunar_month << '/' << f.lunar_day;
        EXPECT_TRUE(same(days_of_lunar_date(2057, f.lunar_month, f.lunar_day), f.in_2057)) << f.lunar_month << '/' << f.lunar_day;
    }
}

TEST_F(DayNotesTest, LunarDatesInTheirCornerCases) {
    const struct {
        int year, lunar_month, lunar_day;
        std::vector<MonthDay> days;
        const char* why;
    } cases[] = {
        {2022, 12, 1, {{1, 3}, {12, 23}}, "the twelfth month begins in January and in December"},
        {2024, 12, 1, {{1, 11}, {12, 31}}, "and on the last day of the year"},
        {2025, 12, 30, {{1, 28}}, "a twelfth month of 29 days: its last day"},
        {2025, 12, 29, {{1, 28}}, "the 29th itself"},
        {2033, 11, 15, {{12, 6}}, "the leap eleventh month does not repeat the note"},
        {2023, 2, 1, {{2, 20}}, "nor the leap second month"},
        {1840, 1, 1, {}, "years the table does not cover whole"},
        {2061, 1, 1, {}, ""},
    };
    for (const auto& c : cases) {
        const std::vector<MonthDay> days = days_of_lunar_date(c.year, c.lunar_month, c.lunar_day);
        ASSERT_EQ(days.size(), c.days.size()) << c.why;
        for (std::size_t i = 0; i < days.size(); ++i) {
            EXPECT_EQ(days[i].month, c.days[i].month) << c.why;
            EXPECT_EQ(days[i].day, c.days[i].day) << c.why;
        }
    }
}

TEST_F(DayNotesTest, LunarNotesTakeTheirPlaceInTheLineOrder) {
    // 22 January 2023 is the lunar new year: the later line decides.
    const YearNotes notes = Lines{"01/22* Party", "L01/01 Spring Festival", "L12/30* Eve", "01/21 Visit"}.for_year(2023);
    EXPECT_EQ(text(notes, 1, 22), "Spring Festival");
    EXPECT_FALSE(notes.notes.holiday_of(1, 22));
    EXPECT_EQ(text(notes, 1, 21), "Visit");
    EXPECT_FALSE(notes.notes.holiday_of(1, 21));
    const YearNotes twice = Lines{"L12/01* Twelfth month"}.for_year(2022);
    EXPECT_EQ(text(twice, 1, 3), "Twelfth month");
    EXPECT_EQ(text(twice, 12, 23), "Twelfth month");
    EXPECT_TRUE(twice.notes.holiday_of(12, 23));
}

}  // namespace
}  // namespace moonleaf
