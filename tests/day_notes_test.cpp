#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <fstream>
#include <map>
#include <set>
#include <optional>
#include <string>
#include <tuple>
#include <vector>

#include "base/latin1_text.h"
#include "model/day_span.h"
#include "notes/day_notes.h"
#include "calendar/day_computation.h"
#include "calendar/gregorian.h"
#include "calendar/solar_terms.h"
#include "notes/lunar_notes.h"
#include "calendar/lunar_year_record.h"
#include "calendar/lunar_date.h"
#include "notes/note_line.h"
#include "notes/note_rule_list.h"
#include "support/fake_platform.h"
#include "support/lunar_fixture.h"

namespace moonleaf {
namespace {

// Note lines as a resource file gives them, numbered from 1, resolved for a year.
struct Lines {
    std::vector<NoteRule> rules;
    std::vector<NoteLineError> errors;

    explicit Lines(std::initializer_list<const char*> lines, int source = 0) { add(lines, source); }
    // The lines of a further file.
    Lines& add(std::initializer_list<const char*> lines, int source) {
        long number = 0;
        for (const char* line : lines) {
            ParsedNoteLine parsed = parse_note_line(line, ++number);
            errors.push_back(parsed.error);
            parsed.rule.source = source;
            if (parsed.error == NoteLineError::none) rules.push_back(parsed.rule);
        }
        return *this;
    }
    YearNotes for_year(int year) const { return resolve_day_notes(rules, year); }
};

// The text of a day with one note; none for a day without.
std::optional<std::string> text(const YearNotes& notes, int month, int day) {
    const std::span<const DayNote> day_notes = notes.notes.notes_of(month, day);
    if (day_notes.empty()) return std::nullopt;
    EXPECT_EQ(day_notes.size(), 1u) << month << '/' << day;
    return day_notes.front().text;
}

// Every note of a day, as "text" or "text*" for a holiday note.
std::vector<std::string> texts(const YearNotes& notes, int month, int day) {
    std::vector<std::string> result;
    for (const DayNote& note : notes.notes.notes_of(month, day)) result.push_back(note.text + (note.holiday ? "*" : ""));
    return result;
}

class DayNotesTest : public ::testing::Test {};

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
        {"T05* Qingming", K::solar_term, 0, 5, 0, 0, true, "Qingming"},
        {"T24 Dahan", K::solar_term, 0, 24, 0, 0, false, "Dahan"},
        {"07/04 0123456789012345678901234567890123456789", K::fixed, 7, 4, 0, 0, false,
         "0123456789012345678901234567890123456789"},  // whole: the pages' room decides what they show
    };
    for (const auto& c : cases) {
        const ParsedNoteLine parsed = parse_note_line(c.line, 7);
        ASSERT_EQ(parsed.error, E::none) << c.line;
        EXPECT_EQ(parsed.rule.kind, c.kind) << c.line;
        EXPECT_EQ(parsed.rule.month, c.month) << c.line;
        EXPECT_EQ(parsed.rule.day, c.day) << c.line;
        EXPECT_EQ(parsed.rule.count, c.count) << c.line;
        EXPECT_EQ(parsed.rule.weekday, std::chrono::weekday{static_cast<unsigned>(c.weekday)}) << c.line;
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
        {"12/2 two", E::day_needs_two_digits},  // "12/02" was meant
        {"12/3", E::day_needs_two_digits},
        {"3/8 x", E::month_needs_two_digits},
        {"L8/15 x", E::month_needs_two_digits},
        {"3.08 x", E::month_needs_two_digits},
        {"12/a1 x", E::day_out_of_range},
        {"1225 Christmas", E::day_out_of_range},  // the day would be "5 "
        {"05+07 x", E::day_out_of_range},         // weekday 7
        {"05+x1 x", E::day_out_of_range},
        {"01/4", E::day_needs_two_digits},
        {"L08/1* x", E::day_needs_two_digits},
        {"01/4a x", E::day_out_of_range},
        {"12", E::day_out_of_range},
        {"L08/31 x", E::day_out_of_range},
        {"L08/00 x", E::day_out_of_range},
        {"L05+20 x", E::day_out_of_range},  // lunar dates have no weekday rules
        {"T00 x", E::term_out_of_range},
        {"T25 x", E::term_out_of_range},
        {"T5 x", E::term_out_of_range},
        {"T051 x", E::term_out_of_range},
        {"T04/05 x", E::term_out_of_range},  // a term has a number, no date
    };
    for (const auto& c : refused) EXPECT_EQ(parse_note_line(c.line, 7).error, c.error) << c.line;
}

// The printers' Latin-1 of a note comes from its text as the parser keeps it.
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
        // Characters of two bytes each, one Latin-1 byte each, all of them.
        {"03/19 " + std::string(20, 'a') + [] { std::string s; for (int i = 0; i < 14; ++i) s += "\xc3\xa9"; return s; }(),
         std::string(20, 'a') + std::string(14, '\xe9'), false},
    };
    for (const auto& c : cases) {
        const Latin1Text latin1 = latin1_from_utf8(parse_note_line(c.line, 1).rule.text);
        EXPECT_EQ(latin1.text, c.text) << c.line;
        EXPECT_EQ(latin1.replaced, c.replaced) << c.line;
    }
}

// The text is kept whole as UTF-8, for the documents that can carry any
// character.
TEST_F(DayNotesTest, TextsAreKeptWholeInUtf8) {
    const std::string long_text = "\xe6\x98\xa5\xe8\x8a\x82 " + std::string(40, 'a');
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
        // What must change after characters that need not: all before it is kept.
        {"03/19 \xe6\x98\xa5\xe9t\xe6\x98\xa5", "\xe6\x98\xa5\xc3\xa9t\xe6\x98\xa5"},
        {"03/19 \xe6\x98\xa5\x01" "a\xc2\x9f", "\xe6\x98\xa5 a "},
        {"03/19*", ""},
    };
    for (const auto& c : cases) {
        const ParsedNoteLine parsed = parse_note_line(c.line, 1);
        EXPECT_EQ(parsed.rule.text, c.utf8) << c.line;
    }
    // The resolved notes carry it, and a line without text keeps it.
    const Lines lines{"02/14 Caf\xe9 \xe6\x98\xa5", "02/14*"};
    const YearNotes notes = lines.for_year(2024);
    ASSERT_EQ(notes.notes.notes_of(2, 14).size(), 1u);
    EXPECT_EQ(notes.notes.notes_of(2, 14)[0].text, "Caf\xc3\xa9 \xe6\x98\xa5");
    EXPECT_TRUE(notes.notes.notes_of(2, 15).empty());
}

// Every line of a file is a note, also for a date the file has named: the
// notes stand in the file's order, a mark is never taken back, and a line of
// marks alone marks the day without a note of its own.
TEST_F(DayNotesTest, EveryLineIsANoteAndMarksAloneMarkTheDay) {
    const Lines lines{"12/25* Christmas", "12/25 Christmas Day", "01/01 New Year", "01/01*",
                      "09/15 Dentist 9:30", "09/15 Pay the electricity bill", "09/15 Pick up Mum 18:00",
                      "09/15 Dentist 9:30", "09/15*"};
    const YearNotes notes = lines.for_year(2000);
    EXPECT_EQ(texts(notes, 12, 25), (std::vector<std::string>{"Christmas*", "Christmas Day"}));
    EXPECT_TRUE(notes.notes.holiday_of(12, 25));
    EXPECT_EQ(texts(notes, 1, 1), std::vector<std::string>{"New Year"});
    EXPECT_TRUE(notes.notes.holiday_of(1, 1));
    // The same text again is the same note.
    EXPECT_EQ(texts(notes, 9, 15),
              (std::vector<std::string>{"Dentist 9:30", "Pay the electricity bill", "Pick up Mum 18:00"}));
    EXPECT_TRUE(notes.notes.holiday_of(9, 15));
    // A list gives the marks that no note carries a line of their own.
    const std::vector<DayNote> listed = month_days(2000, 1, notes.notes).day(1).listed_notes();
    ASSERT_EQ(listed.size(), 2u);
    EXPECT_EQ(listed[1].text, "");
    EXPECT_TRUE(listed[1].holiday);
}

TEST_F(DayNotesTest, LeapDayHasItsOwnSlotAndNoDayInACommonYear) {
    const Lines lines{"02/29 Leap day", "02/28 Last of February", "03/01 First of March"};
    const YearNotes leap = lines.for_year(2000);
    EXPECT_EQ(leap.notes.day_notes[0].at(0).text, "Leap day");
    EXPECT_EQ(leap.notes.day_notes[59].at(0).text, "Last of February");
    EXPECT_EQ(leap.notes.day_notes[60].at(0).text, "First of March");
    EXPECT_TRUE(leap.rules_without_day.empty());
    const YearNotes common = lines.for_year(2001);
    EXPECT_TRUE(common.notes.day_notes[0].empty());
    EXPECT_EQ(common.rules_without_day, std::vector<std::size_t>{0});
    EXPECT_EQ(text(common, 3, 1), "First of March");
}

TEST_F(DayNotesTest, NotesOfTwoFilesAddUpAndOneFileKeepsItsMeaning) {
    Lines lines{"L08/15* Mid-Autumn", "12/25* Christmas", "12/25 Christmas Day", "01/01* New Year"};
    lines.add({"L08/15 Auntie Lan", "12/25* Christmas Day", "01/01", "01/01 Brunch", "07/04 Parade", "07/04"}, 1);
    lines.add({"L08/15 Auntie Lan", "07/04* Fireworks"}, 2);
    const YearNotes notes = lines.for_year(2027);
    // 15 September 2027 is the fifteenth of the eighth lunar month.
    EXPECT_EQ(texts(notes, 9, 15), (std::vector<std::string>{"Mid-Autumn*", "Auntie Lan"}));
    EXPECT_TRUE(notes.notes.holiday_of(9, 15));
    // Both lines of the first file stand; the same text from the second
    // file is one note, and its mark counts.
    EXPECT_EQ(texts(notes, 12, 25), (std::vector<std::string>{"Christmas*", "Christmas Day*"}));
    EXPECT_TRUE(notes.notes.holiday_of(12, 25));
    // A line of the second file without a text or a mark changes nothing.
    EXPECT_EQ(texts(notes, 1, 1), (std::vector<std::string>{"New Year*", "Brunch"}));
    EXPECT_TRUE(notes.notes.holiday_of(1, 1));
    EXPECT_EQ(texts(notes, 7, 4), (std::vector<std::string>{"Parade", "Fireworks*"}));
    EXPECT_TRUE(notes.notes.holiday_of(7, 4));
    EXPECT_FALSE(notes.notes.holiday_of(9, 16));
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
            EXPECT_EQ(notes.rules_without_day, std::vector<std::size_t>{1}) << c.line << ' ' << c.year;
            continue;
        }
        EXPECT_TRUE(notes.rules_without_day.empty()) << c.line << ' ' << c.year;
        EXPECT_TRUE(text(notes, c.month, c.day).has_value()) << c.line << ' ' << c.year;
    }
}

// Every weekday rule in every month of the printed years, against the days
// of the month counted one by one.
TEST_F(DayNotesTest, WeekdayRulesInEveryMonthOfTheTable) {
    using namespace std::chrono;
    for (year_month m = year{1841} / January; m <= year{2100} / December; m += months{1}) {
        const int length = static_cast<int>(static_cast<unsigned>((m / last).day()));
        for (unsigned w = 0; w < 7; ++w) {
            std::vector<Date> matches;
            for (int d = 1; d <= length; ++d) {
                const Date date = m / day{static_cast<unsigned>(d)};
                if (weekday{sys_days{date}} == weekday{w}) matches.push_back(date);
            }
            const auto count = static_cast<int>(matches.size());
            for (int n = 0; n <= 9; ++n) {
                const std::optional<Date> from_start = weekday_rule_day(m, weekday{w}, n, false);
                const std::optional<Date> from_end = weekday_rule_day(m, weekday{w}, n, true);
                if (n >= 1 && n <= count) {
                    ASSERT_EQ(from_start, matches[static_cast<std::size_t>(n - 1)]) << year_of(matches[0]) << '-' << month_of(matches[0]) << ' ' << w << ' ' << n;
                    ASSERT_EQ(from_end, matches[static_cast<std::size_t>(count - n)]) << year_of(matches[0]) << '-' << month_of(matches[0]) << ' ' << w << ' ' << n;
                } else {
                    ASSERT_FALSE(from_start) << year_of(matches[0]) << '-' << month_of(matches[0]) << ' ' << w << ' ' << n;
                    ASSERT_FALSE(from_end) << year_of(matches[0]) << '-' << month_of(matches[0]) << ' ' << w << ' ' << n;
                }
            }
        }
    }
}

// The days of a Gregorian year that are a lunar date of an ordinary month (its
// last day when the month is shorter), read off the library's month starts.
std::vector<Date> fixture_days_of_lunar_date(int year, int lunar_month, int lunar_day) {
    struct Start {
        std::chrono::sys_days day;
        testing::MonthStart month;
    };
    std::vector<Start> starts;
    for (const auto& [key, entry] : testing::lunar_fixture()) {
        if (key.first < year - 1 || key.first > year + 1) continue;
        for (const auto& [day, start] : entry.starts)
            starts.push_back({std::chrono::sys_days{date_of(key.first, key.second, day)}, start});
    }
    std::vector<Date> days;
    for (std::size_t i = 0; i + 1 < starts.size(); ++i) {
        if (starts[i].month.month != lunar_month || starts[i].month.leap) continue;
        const int length = static_cast<int>((starts[i + 1].day - starts[i].day).count());
        const Date date{starts[i].day + std::chrono::days{std::min(lunar_day, length) - 1}};
        if (year_of(date) == year) days.push_back(date);
    }
    return days;
}

// Every lunar date of every ordinary month lands, in every year of the table,
// on the day the library's month starts give: none, one or two days.
TEST(LunarNoteDays, EveryYearOnTheFixturesMonthStarts) {
    struct Start {
        std::chrono::sys_days day;
        testing::MonthStart month;
    };
    std::vector<Start> starts;
    for (const auto& [key, entry] : testing::lunar_fixture())
        for (const auto& [day, start] : entry.starts)
            starts.push_back({std::chrono::sys_days{date_of(key.first, key.second, day)}, start});
    // The last month of the table ends with it, on 28 January 2101.
    starts.push_back({std::chrono::sys_days{date_of(2101, 1, 29)}, {}});
    // By (Gregorian year, lunar month, lunar day) of the days asked below.
    std::map<std::tuple<int, int, int>, std::vector<Date>> expected;
    constexpr int asked_days[] = {1, 15, 29, 30};
    for (std::size_t i = 0; i + 1 < starts.size(); ++i) {
        if (starts[i].month.leap) continue;
        const int length = static_cast<int>((starts[i + 1].day - starts[i].day).count());
        for (const int lunar_day : asked_days) {
            const Date date{starts[i].day + std::chrono::days{std::min(lunar_day, length) - 1}};
            expected[{year_of(date), starts[i].month.month, lunar_day}].push_back(date);
        }
    }
    for (int year = first_whole_gregorian_year; year <= last_whole_gregorian_year; ++year)
        for (int month = 1; month <= 12; ++month)
            for (const int lunar_day : asked_days)
                ASSERT_EQ(days_of_lunar_date(year, month, lunar_day), (expected[{year, month, lunar_day}]))
                    << year << " L" << month << "/" << lunar_day;
}

// The installed festival file, resolved by the program for a year with a leap
// second month (2023), one with a leap eleventh month (2033) and one near the
// lunar table's end: every day of the year carries the note and holiday mark
// the fixture's lunar months give for the festivals' own dates, or none.
TEST_F(DayNotesTest, FestivalFileFallsOnItsLunarDates) {
    // The festivals the README promises, on their lunar dates, and which of
    // them China keeps as a public holiday.
    struct Festival {
        int lunar_month, lunar_day;
        bool holiday;
    };
    std::map<std::string, Festival> promised = {
        {"Spring Festival", {1, 1, true}},       {"Lantern Festival", {1, 15, false}},
        {"Dragon Boat Festival", {5, 5, true}},  {"Qixi", {7, 7, false}},
        {"Ghost Festival", {7, 15, false}},      {"Mid-Autumn Festival", {8, 15, true}},
        {"Double Ninth", {9, 9, false}},         {"Laba", {12, 8, false}},
        {"Little New Year", {12, 23, false}},    {"New Year's Eve", {12, 30, true}},
    };
    std::ifstream file(MOONLEAF_SOURCE_DIR "/data/festivals-en.ini");
    ASSERT_TRUE(file) << "data/festivals.ini";
    std::vector<NoteRule> rules;
    std::vector<Festival> festivals;
    std::string line;
    for (long number = 1; std::getline(file, line); ++number) {
        if (line.empty() || line[0] == '#') continue;
        const ParsedNoteLine parsed = parse_note_line(line, number);
        ASSERT_EQ(parsed.error, NoteLineError::none) << line;
        ASSERT_EQ(parsed.rule.kind, NoteDateKind::lunar) << line;
        const auto festival = promised.find(parsed.rule.text);
        ASSERT_NE(festival, promised.end()) << "not a promised festival, or twice: " << line;
        rules.push_back(parsed.rule);
        festivals.push_back(festival->second);
        promised.erase(festival);
    }
    for (const auto& [name, festival] : promised) ADD_FAILURE() << "no line for " << name;

    for (int year : {2023, 2033, 2057}) {
        std::array<std::optional<std::string>, 366> expected_text;
        DayNotes expected;
        for (std::size_t i = 0; i < rules.size(); ++i) {
            const Festival& festival = festivals[i];
            for (const Date& date : fixture_days_of_lunar_date(year, festival.lunar_month, festival.lunar_day)) {
                const auto slot = static_cast<std::size_t>(note_slot(month_of(date), day_of(date)));
                expected_text[slot] = rules[i].text;
                expected.holiday[slot] = festival.holiday;
            }
        }
        const YearNotes notes = resolve_day_notes(rules, year);
        for (int month = 1; month <= 12; ++month) {
            for (int day = 1; day <= month_shape(static_cast<std::int16_t>(year), static_cast<std::int16_t>(month)).length; ++day) {
                const auto slot = static_cast<std::size_t>(note_slot(month, day));
                EXPECT_EQ(text(notes, month, day), expected_text[slot]) << year << '-' << month << '-' << day;
                EXPECT_EQ(notes.notes.holiday_of(month, day), expected.holiday[slot] != 0)
                    << year << '-' << month << '-' << day;
            }
        }
    }
}

TEST_F(DayNotesTest, LunarDatesInTheirCornerCases) {
    const struct {
        int year, lunar_month, lunar_day;
        std::vector<Date> days;
        const char* why;
    } cases[] = {
        {2022, 12, 1, {date_of(2022, 1, 3), date_of(2022, 12, 23)}, "the twelfth month begins in January and in December"},
        {2024, 12, 1, {date_of(2024, 1, 11), date_of(2024, 12, 31)}, "and on the last day of the year"},
        {2025, 12, 30, {date_of(2025, 1, 28)}, "a twelfth month of 29 days: its last day"},
        {2025, 12, 29, {date_of(2025, 1, 28)}, "the 29th itself"},
        {2033, 11, 15, {date_of(2033, 12, 6)}, "the leap eleventh month does not repeat the note"},
        {2023, 2, 1, {date_of(2023, 2, 20)}, "nor the leap second month"},
        {1840, 1, 1, {}, "years the table does not cover whole"},
        {2101, 1, 1, {}, ""},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(days_of_lunar_date(c.year, c.lunar_month, c.lunar_day), c.days) << c.why;
    }
}

TEST_F(DayNotesTest, LunarNotesTakeTheirPlaceInTheLineOrder) {
    // 22 January 2023 is the lunar new year, 21 January New Year's Eve: the
    // notes of other dates on the same day stand in the order read.
    const YearNotes notes = Lines{"01/22* Party", "L01/01 Spring Festival", "L12/30* Eve", "01/21 Visit"}.for_year(2023);
    EXPECT_EQ(texts(notes, 1, 22), (std::vector<std::string>{"Party*", "Spring Festival"}));
    EXPECT_TRUE(notes.notes.holiday_of(1, 22));
    EXPECT_EQ(texts(notes, 1, 21), (std::vector<std::string>{"Eve*", "Visit"}));
    EXPECT_TRUE(notes.notes.holiday_of(1, 21));
    const YearNotes twice = Lines{"L12/01* Twelfth month"}.for_year(2022);
    EXPECT_EQ(text(twice, 1, 3), "Twelfth month");
    EXPECT_EQ(text(twice, 12, 23), "Twelfth month");
    EXPECT_TRUE(twice.notes.holiday_of(12, 23));
}

// The days of a year that a note line names, found one day after the other:
// the lunar dates from the calendar's lunar date of each day, and a day past
// the end of a short lunar month on its last day.
std::vector<Date> days_named(const NoteRule& rule, int year) {
    using std::chrono::days;
    using std::chrono::sys_days;
    std::vector<Date> found;
    for (sys_days day{date_of(year, 1, 1)}; day < sys_days{date_of(year + 1, 1, 1)}; day += days{1}) {
        const Date date{day};
        const int month = month_of(date);
        const int month_days = month_length(year, month);
        const auto weekday = std::chrono::weekday{day};
        bool named = false;
        switch (rule.kind) {
            case NoteDateKind::one_year: named = rule.year == year && rule.month == month && rule.day == day_of(date); break;
            case NoteDateKind::fixed: named = rule.month == month && rule.day == day_of(date); break;
            case NoteDateKind::nth_from_start:
                named = rule.month == month && weekday == rule.weekday && (day_of(date) - 1) / 7 + 1 == rule.count;
                break;
            case NoteDateKind::nth_from_end:
                named = rule.month == month && weekday == rule.weekday &&
                        (month_days - day_of(date)) / 7 + 1 == rule.count;
                break;
            case NoteDateKind::lunar: {
                const LunarDate lunar = lunar_date_of(day);
                const bool last = lunar_date_of(day + days{1}).day == 1;
                named = !lunar.leap && lunar.month == rule.month &&
                        (lunar.day == rule.day || (last && lunar.day < rule.day));
                break;
            }
            case NoteDateKind::solar_term: named = term_of_day(day_info_of(date)) == rule.day; break;
        }
        if (named) found.push_back(date);
    }
    return found;
}

// Two lines of one file for different dates as written, on the day where
// they meet in a year: both notes, in the order of the lines, each with its
// own mark. The lunar notes meet fixed days, weekday rules and days of one
// year, in both orders and in every year of the lunar table. (A later line
// used to replace an earlier one of any date on its day: L08/15 and 09/25
// lost the birthday in every year of a Mid-Autumn on 25 September.)
TEST_F(DayNotesTest, LinesOfOtherDatesOfOneFileAllStandWhereTheyMeet) {
    const struct {
        const char* first;
        const char* second;
    } pairs[] = {
        {"L08/15 Grandma's birthday", "09/25 Wedding anniversary"},
        {"09/25 Wedding anniversary", "L08/15 Grandma's birthday"},
        {"L01/01* Spring Festival", "02/05 Birthday"},
        {"01/28 Birthday", "L12/30* New Year's Eve"},
        {"L11/20 Winter visit", "12/25* Christmas"},  // the eleventh month falls in January of some years too
        {"01/01* New Year", "L11/29 Uncle"},
        {"L05/05* Dragon Boat", "06/01 Children's Day"},
        {"05+20 Mother's Day", "L04/01 Auntie"},
        {"L03/23 Mazu", "04-10 Last Monday of April"},
        {"2026/09/25 Party", "L08/15* Mid-Autumn"},
        {"L08/15* Mid-Autumn", "2026/09/25 Party"},
        {"2026/05/20 Wedding", "05/20 Birthday"},
        {"05/10 Birthday", "05+20* Mother's Day"},
        {"T05* 清明节", "04/05 Birthday"},  // 清明, the term's day, 4, 5 or 6 April
        {"01/06 Birthday", "T23 小寒"},      // the term of January, counted from 立春
    };
    std::map<std::string, int> meetings;
    for (const auto& pair : pairs) {
        const Lines lines{pair.first, pair.second};
        ASSERT_EQ(lines.rules.size(), 2u) << pair.first;
        std::string name = std::string(pair.first) + " + " + pair.second;
        meetings[name] = 0;
        for (int year = first_whole_gregorian_year; year <= last_whole_gregorian_year; ++year) {
            // What each day should hold: the notes of the lines that name it, in order.
            std::map<int, std::vector<std::string>> expected;
            for (const NoteRule& rule : lines.rules) {
                for (const Date& date : days_named(rule, year)) {
                    expected[note_slot(month_of(date), day_of(date))].push_back(rule.text +
                                                                                (rule.holiday ? "*" : ""));
                }
            }
            const YearNotes notes = lines.for_year(year);
            for (int slot = 0; slot < 366; ++slot) {
                std::vector<std::string> shown;
                for (const DayNote& note : notes.notes.day_notes[static_cast<std::size_t>(slot)])
                    shown.push_back(note.text + (note.holiday ? "*" : ""));
                const auto want = expected.find(slot);
                EXPECT_EQ(shown, want == expected.end() ? std::vector<std::string>{} : want->second)
                    << name << " in " << year << ", slot " << slot;
                if (shown.size() == 2) ++meetings[name];
            }
        }
    }
    // Every pair meets, the most of them many times.
    for (const auto& [name, count] : meetings) EXPECT_GE(count, 1) << name;
    EXPECT_EQ(meetings["2026/05/20 Wedding + 05/20 Birthday"], 1);
    EXPECT_GE(meetings["L08/15 Grandma's birthday + 09/25 Wedding anniversary"], 5);
}

// The reader keeps one rule for each date as written and text of a file: a
// line that repeats both adds its marks to the rule, so that the notes are
// those of every line resolved in order, and the repeated lines keep no
// memory.
TEST_F(DayNotesTest, ARuleListKeepsOneRuleForEachDateAndTextOfAFile) {
    const struct {
        std::vector<std::vector<const char*>> files;
        std::size_t rules;
    } cases[] = {
        {{{"12/25* Christmas", "12/25 Christmas Day", "01/01 New Year", "01/01*"}}, 4},
        {{{"L08/15* Mid-Autumn", "09/25 Anniversary", "L08/15 Mooncakes", "09/25*"}}, 4},
        {{{"05+20 Mother's Day", "05-10 Last Sunday", "05+20*", "05/10 Tenth"}}, 4},
        {{{"2026/06/13 Wedding", "06/13 Every year", "2026-06-13* Wedding day"}}, 3},
        {{{"L08/15* Mid-Autumn", "12/25* Christmas"}, {"L08/15 Auntie Lan", "12/25 Christmas", "L08/15"}}, 5},
        {{{"02/29 Leap day", "02/28 Last of February", "02/29* Leap day!"}}, 3},
        {{{"09/15 Dentist", "09/15* Dentist", "09/15 Dentist", "09/15!", "09/15!", "09/15*"}}, 2},
        {{{"09/15 Dentist", "L08/05 Dentist", "09/15 Dentist"}, {"09/15 Dentist"}}, 3},
    };
    for (const auto& c : cases) {
        std::vector<NoteRule> lines;
        NoteRuleList list;
        for (std::size_t source = 0; source < c.files.size(); ++source) {
            long number = 0;
            for (const char* line : c.files[source]) {
                ParsedNoteLine parsed = parse_note_line(line, ++number);
                ASSERT_EQ(parsed.error, NoteLineError::none) << line;
                parsed.rule.source = static_cast<int>(source);
                lines.push_back(parsed.rule);
                list.add(parsed.rule);
            }
        }
        EXPECT_EQ(list.rules().size(), c.rules) << c.files[0][0];
        for (int year = 2023; year <= 2028; ++year) {
            const YearNotes every_line = resolve_day_notes(lines, year);
            const YearNotes of_list = resolve_day_notes(list, year);
            for (std::size_t slot = 0; slot < 366; ++slot) {
                std::vector<std::string> want;
                std::vector<std::string> got;
                for (const DayNote& note : every_line.notes.day_notes[slot])
                    want.push_back(note.text + (note.holiday ? "*" : ""));
                for (const DayNote& note : of_list.notes.day_notes[slot])
                    got.push_back(note.text + (note.holiday ? "*" : ""));
                EXPECT_EQ(got, want) << c.files[0][0] << " " << year << " slot " << slot;
                EXPECT_EQ(of_list.notes.holiday[slot], every_line.notes.holiday[slot]) << year << " " << slot;
            }
            // The lines told of: the first of each text that names no day.
            std::set<std::pair<int, long>> told_of_lines;
            std::set<std::pair<int, long>> told_of_list;
            std::set<std::tuple<int, std::uint64_t, std::string>> seen;
            for (const std::size_t i : every_line.rules_without_day) {
                const NoteRule& rule = lines[i];
                if (seen.insert({rule.source, written_date(rule), rule.text}).second)
                    told_of_lines.insert({rule.source, rule.line_number});
            }
            for (const std::size_t i : of_list.rules_without_day)
                told_of_list.insert({list.rules()[i].source, list.rules()[i].line_number});
            EXPECT_EQ(told_of_list, told_of_lines) << c.files[0][0] << " " << year;
        }
    }
    // A million lines of two notes and marks alone for one date are three
    // rules, the line of each the first that gave it, the marks of all.
    NoteRuleList list;
    const char* const repeated[] = {"12/25 Christmas", "12/25* Christmas Day", "12/25!", "12/25 Christmas"};
    for (long number = 1; number <= 1000000; ++number) {
        ParsedNoteLine parsed = parse_note_line(repeated[number % 4], number);
        list.add(std::move(parsed.rule));
    }
    ASSERT_EQ(list.rules().size(), 3u);
    EXPECT_EQ(list.rules()[0].text, "Christmas Day");
    EXPECT_EQ(list.rules()[0].line_number, 1);
    EXPECT_TRUE(list.rules()[0].holiday);
    EXPECT_EQ(list.rules()[1].text, "");
    EXPECT_TRUE(list.rules()[1].working_day);
    EXPECT_EQ(list.rules()[2].text, "Christmas");
    EXPECT_EQ(list.rules()[2].line_number, 3);
    EXPECT_FALSE(list.rules()[2].holiday);
}

// A working day of the official arrangement is no holiday, whatever a
// festival of the same day marks, in the same file or another; the
// festival's note stays, and no note of the day is a holiday's.
TEST_F(DayNotesTest, WorkingDaysWinOverHolidayMarks) {
    const struct {
        std::vector<std::vector<const char*>> files;
        int year, month, day;
        std::vector<std::string> notes;  // "*" a holiday's, "!" a working day's
        bool working;
    } cases[] = {
        // New Year's Eve 2006 was the working Saturday 28 January.
        {{{"L12/30* New Year's Eve"}, {"2006/01/28! Working day"}}, 2006, 1, 28, {"New Year's Eve", "Working day!"}, true},
        {{{"2006/01/28! Working day"}, {"L12/30* New Year's Eve"}}, 2006, 1, 28, {"Working day!", "New Year's Eve"}, true},
        {{{"L12/30* New Year's Eve", "2007/02/17!"}}, 2007, 2, 17, {"New Year's Eve"}, true},
        {{{"02/17*! Both marks"}}, 2007, 2, 17, {"Both marks!"}, true},
        // another year's working day
        {{{"L12/30* New Year's Eve"}, {"2007/02/17! Working day"}}, 2006, 1, 28, {"New Year's Eve*"}, false},
    };
    for (const auto& c : cases) {
        Lines lines{};
        for (std::size_t source = 0; source < c.files.size(); ++source) {
            long number = 0;
            for (const char* line : c.files[source]) {
                ParsedNoteLine parsed = parse_note_line(line, ++number);
                parsed.rule.source = static_cast<int>(source);
                lines.rules.push_back(parsed.rule);
            }
        }
        const YearNotes notes = lines.for_year(c.year);
        std::vector<std::string> shown;
        for (const DayNote& note : notes.notes.notes_of(c.month, c.day))
            shown.push_back(note.text + (note.holiday ? "*" : "") + (note.working_day ? "!" : ""));
        EXPECT_EQ(shown, c.notes) << c.files[0][0];
        EXPECT_EQ(notes.notes.working_day_of(c.month, c.day), c.working) << c.files[0][0];
        EXPECT_EQ(notes.notes.holiday_of(c.month, c.day), !c.working) << c.files[0][0];
        // The list of the day gives no holiday line either.
        for (const DayNote& line :
             month_days(static_cast<std::int16_t>(c.year), static_cast<std::int16_t>(c.month), notes.notes)
                 .day(c.day)
                 .listed_notes())
            EXPECT_FALSE(c.working && line.holiday) << c.files[0][0];
    }
}

// A year in brackets is the age in the year resolved, on every note of the
// day; a lunar note counts lunar years; the text as written stays beside it.
TEST_F(DayNotesTest, YearsInBracketsBecomeAges) {
    const Lines lines{"05/20 Grandpa's birthday (1946)", "L12/01 Twelfth month (2000)",
                      "06/01 Grandmother Fran\xe7oise's day (1946)"};
    const struct {
        int year, month, day;
        const char* text;  // Latin-1
        const char* utf8_text;
    } cases[] = {
        {2026, 5, 20, "Grandpa's birthday (80)", "Grandpa's birthday (80)"},
        {1946, 5, 20, "Grandpa's birthday", "Grandpa's birthday"},
        {1945, 5, 20, "Grandpa's birthday (1946)", "Grandpa's birthday (1946)"},
        // 8 January 2027 begins the twelfth month of the lunar year 2026:
        // the age of that year, not of 2027.
        {2027, 1, 8, "Twelfth month (26)", "Twelfth month (26)"},
        // The printers' 32 characters are taken after the age is in: the
        // text as written would end in "(19".
        {2026, 6, 1, "Grandmother Fran\xe7oise's day (80)", "Grandmother Fran\xc3\xa7oise's day (80)"},
    };
    for (const auto& c : cases) {
        const YearNotes notes = lines.for_year(c.year);
        const std::span<const DayNote> day = notes.notes.notes_of(c.month, c.day);
        ASSERT_EQ(day.size(), 1u) << c.utf8_text;
        EXPECT_EQ(latin1_from_utf8(day[0].text).text, c.text);
        EXPECT_EQ(day[0].text, c.utf8_text);
        EXPECT_EQ(day[0].written_text.find('(') + 6, day[0].written_text.size()) << c.utf8_text;
    }
}

}  // namespace
}  // namespace moonleaf
