// The iCalendar export's pieces: escaped and folded content lines, time
// stamps, the run's time, and the events of a month or a year against the
// lunar table's own answers.
#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <set>
#include <string>
#include <tuple>
#include <vector>

#include "base/output_writer.h"
#include "base/run_time.h"
#include "calendar/date_out_of_range.h"
#include "notes/day_notes.h"
#include "notes/note_line.h"
#include "notes/note_rule_list.h"
#include "icalendar/calendar_events.h"
#include "notes/note_age.h"
#include "icalendar/ical_document.h"
#include "icalendar/ical_text.h"
#include "icalendar/note_recurrence.h"
#include "support/fake_platform.h"
#include "support/lunar_fixture.h"

namespace moonleaf {
namespace {

using testing::FakePlatform;

TEST(IcalText, EscapesTheSpecialsOfText) {
    const struct {
        const char* text;
        const char* escaped;
    } cases[] = {
        {"plain", "plain"},
        {"a,b;c\\d", "a\\,b\\;c\\\\d"},
        {"two\nlines", "two\\nlines"},
        {"\\n", "\\\\n"},  // a backslash and an n stay two characters
        {"春节, 元宵", "春节\\, 元宵"},
        {"", ""},
    };
    for (const auto& c : cases) EXPECT_EQ(escaped_text(c.text), c.escaped) << c.text;
}

// Undoes the folding: every CR LF followed by a space goes.
std::string unfolded(std::string text) {
    for (std::size_t at; (at = text.find("\r\n ")) != std::string::npos;) text.erase(at, 3);
    return text;
}

TEST(IcalText, FoldsAt75OctetsBetweenCharacters) {
    std::vector<std::string> lines = {"SUMMARY:short", std::string(75, 'x'), std::string(76, 'x'),
                                      std::string(400, 'y')};
    // Three- and four-byte characters at every offset from the cut.
    for (int shift = 0; shift < 4; ++shift) {
        std::string three = "SUMMARY:" + std::string(static_cast<std::size_t>(shift), 'a');
        std::string four = three;
        for (int i = 0; i < 60; ++i) three += "春", four += "\xf0\x9f\x8c\x99";
        lines.push_back(three);
        lines.push_back(four);
    }
    for (const std::string& line : lines) {
        const std::string folded = folded_line(line);
        ASSERT_TRUE(folded.ends_with("\r\n"));
        EXPECT_EQ(unfolded(folded), line + "\r\n");
        std::size_t start = 0;
        for (std::size_t end; (end = folded.find("\r\n", start)) != std::string::npos; start = end + 2) {
            const std::string physical = folded.substr(start, end - start);
            EXPECT_LE(physical.size(), folded_line_octets) << line;
            const std::string content = start == 0 ? physical : physical.substr(1);
            if (start != 0) {
                EXPECT_EQ(physical[0], ' ');
            }
            // Neither end of a piece splits a character.
            EXPECT_NE(static_cast<unsigned char>(content[0]) & 0xC0u, 0x80u) << line;
            if (end + 2 < folded.size()) {
                EXPECT_NE(static_cast<unsigned char>(folded[end + 3]) & 0xC0u, 0x80u) << line;
            }
        }
    }
    EXPECT_EQ(folded_line(std::string(75, 'x')).find("\r\n "), std::string::npos);  // 75 octets fit
}

// A line's text is scanned for the characters to escape many bytes at a
// time: each of them at every place of texts longer than a block, among
// bytes next to them in value (and the bytes of UTF-8 characters), is
// escaped where it stands and nothing else is.
TEST(IcalText, EscapesInLongTextsAtEveryPlace) {
    const std::string fillers[] = {"abcdefghijklmnopqrstuvwxyz0123456789ABCDEFGHIJKLMN",
                                   "\x0b\x09-+:<[]\xdc\xac\xbb\x8a\x7f\x01\x0c\x2d\x3c\x5d\x5b\x2b\x3a\x0b\x09-+:<[]\xdc\xac\xbb"
                                   "\x8a\x7f\x01\x0c\x2d\x3c\x5d\x5b\x2b\x3a",
                                   "春节元宵端午中秋重阳腊八小年除夕七夕中元"};
    for (const std::string& filler : fillers) {
        for (std::size_t length = 0; length <= 40; ++length) {
            const std::string plain = filler.substr(0, length);
            const auto line_of = [](const std::string& text) {
                std::string line;
                StringSink sink{line};
                ContentLine<StringSink>(sink, "X").text(text);
                return unfolded(line);
            };
            EXPECT_EQ(line_of(plain), "X:" + escaped_text(plain) + "\r\n") << length;
            EXPECT_EQ(escaped_text(plain).size(), plain.size()) << length;  // no filler byte is escaped
            for (std::size_t at = 0; at <= length; ++at) {
                for (const char special : text_escapes) {
                    std::string text = plain;
                    text.insert(at, 1, special);
                    text += special;  // and another at the end
                    const std::string escape = special == '\n' ? "\\n" : std::string{'\\', special};
                    EXPECT_EQ(line_of(text), "X:" + plain.substr(0, at) + escape + plain.substr(at) + escape + "\r\n")
                        << length << " " << at << " " << static_cast<int>(special);
                }
            }
        }
    }
}

TEST(IcalText, DatesAndUtcStamps) {
    EXPECT_EQ(date_value(date_of(2027, 5, 5)), "20270505");
    EXPECT_EQ(date_value(date_of(1841, 12, 31)), "18411231");
    const struct {
        std::int64_t seconds;
        const char* stamp;
    } cases[] = {
        {0, "19700101T000000Z"},
        {951782400, "20000229T000000Z"},  // a leap day of a century year
        {1700000000, "20231114T221320Z"},
        {4107542399, "21000228T235959Z"},  // 2100 has no 29 February
        {4107542400, "21000301T000000Z"},
        {last_stamp_seconds, "99991231T235959Z"},
    };
    for (const auto& c : cases) EXPECT_EQ(utc_stamp(c.seconds), c.stamp) << c.seconds;
}

TEST(RunTime, TheClockUnlessSourceDateEpochFixesIt) {
    FakePlatform fake;
    fake.utc_now = 1234567890;
    EXPECT_EQ(run_time_utc(fake), 1234567890);
    const struct {
        const char* value;
        std::optional<std::int64_t> seconds;
    } cases[] = {
        {"1700000000", 1700000000},
        {"0", 0},
        {"253402300799", last_stamp_seconds},
        {"253402300800", std::nullopt},  // past the year 9999
        {"99999999999999999999999", std::nullopt},
        {"", 1234567890},  // empty counts as unset: the clock
        {"-1", std::nullopt},
        {"17e8", std::nullopt},
        {" 1700000000", std::nullopt},
    };
    for (const auto& c : cases) {
        fake.variables[fixed_time_variable] = c.value;
        EXPECT_EQ(run_time_utc(fake), c.seconds) << '"' << c.value << '"';
    }
}

class IcalEvents : public ::testing::Test {};

// The days of each lunar month of the fixture, by the date of its first day:
// from one month's start to the next one's.
std::map<Date, int> fixture_month_lengths() {
    std::vector<Date> starts;
    for (const auto& [year_month, entry] : testing::lunar_fixture())
        for (const auto& [day, start] : entry.starts) starts.push_back(date_of(year_month.first, year_month.second, day));
    std::map<Date, int> lengths;
    for (std::size_t i = 0; i + 1 < starts.size(); ++i)
        lengths[starts[i]] = static_cast<int>((std::chrono::sys_days{starts[i + 1]} - std::chrono::sys_days{starts[i]}).count());
    return lengths;
}

// Every lunar month start and every solar term of every year the program
// prints is one event on the day the lunar table gives, and nothing else
// is an event when there are no notes. A month's summary gives its length
// (大 30 days, 小 29) as the fixture's next month start has it.
TEST_F(IcalEvents, MonthStartsAndTermsOfEveryYearOnTheTablesDays) {
    const DayNotes no_notes;
    const auto& fixture = testing::lunar_fixture();
    const std::map<Date, int> lengths = fixture_month_lengths();
    for (int year = 1841; year <= 2100; ++year) {
        std::vector<CalendarEvent> expected;
        for (int month = 1; month <= 12; ++month) {
            const testing::FixtureMonth& entry = fixture.at({year, month});
            for (const auto& [day, start] : entry.starts) {
                expected.push_back({});
                expected.back().date = date_of(year, month, day);
                expected.back().kind = EventKind::lunar_month;
                // The fixture ends before the month that begins on the
                // table's last day ends: that month's length goes unchecked.
                const auto length = lengths.find(expected.back().date);
                if (length == lengths.end()) continue;
                ASSERT_TRUE(length->second == 29 || length->second == 30) << date_value(expected.back().date);
                expected.back().summary = lunar_month_title(start.month, start.leap, length->second);
            }
            for (const int day : {entry.first_term, entry.second_term}) {
                expected.push_back({});
                expected.back().date = date_of(year, month, day);
                expected.back().kind = EventKind::solar_term;
            }
        }
        std::vector<CalendarEvent> events = calendar_events(days_of_month_or_year(year, 0, no_notes), false);
        ASSERT_EQ(events.size(), expected.size()) << year;
        const auto by_date = [](const CalendarEvent& a, const CalendarEvent& b) {
            return std::tie(a.date, a.kind) < std::tie(b.date, b.kind);
        };
        std::ranges::sort(expected, by_date);
        ASSERT_TRUE(std::ranges::is_sorted(events, by_date)) << year;
        std::set<std::string> uids;
        for (std::size_t i = 0; i < events.size(); ++i) {
            const CalendarEvent& got = events[i];
            const CalendarEvent& want = expected[i];
            ASSERT_TRUE(got.date == want.date && got.kind == want.kind) << date_value(want.date) << " is event " << i;
            if (want.kind == EventKind::lunar_month && !want.summary.empty()) {
                EXPECT_EQ(got.summary, want.summary);
            }
            EXPECT_FALSE(got.holiday);
            uids.insert(got.uid);
        }
        EXPECT_EQ(uids.size(), events.size()) << year;  // no two events share a UID
    }
}

TEST_F(IcalEvents, NamesOfTermsAndMonths) {
    const struct {
        int month;
        bool leap;
        int days;
        const char* title;
    } months[] = {
        {1, false, 30, "正月大, 1st lunar month (30 days)"},
        {2, true, 29, "闰二月小, leap 2nd lunar month (29 days)"},
        {3, false, 29, "三月小, 3rd lunar month (29 days)"},
        {11, false, 30, "十一月大, 11th lunar month (30 days)"},
        {12, false, 29, "十二月小, 12th lunar month (29 days)"},
    };
    for (const auto& m : months) EXPECT_EQ(lunar_month_title(m.month, m.leap, m.days), m.title);

    // May 2023: the start of summer, the fourth month, the Grain Buds term.
    const std::vector<CalendarEvent> may = calendar_events(days_of_month_or_year(2023, 5, DayNotes{}), false);
    ASSERT_EQ(may.size(), 3u);
    EXPECT_EQ(may[0].summary, "Lixia 立夏");
    EXPECT_EQ(may[0].description, "Start of Summer");
    EXPECT_EQ(may[0].uid, "20230506-solar-term@moonleaf");
    EXPECT_EQ(may[1].summary, "四月大, 4th lunar month (30 days)");
    EXPECT_EQ(may[1].description, "");
    EXPECT_EQ(may[1].uid, "20230519-lunar-month@moonleaf");
    EXPECT_EQ(may[2].summary, "Xiaoman 小满");
}

std::vector<NoteRule> rules_of(std::initializer_list<const char*> lines) {
    std::vector<NoteRule> rules;
    for (const char* line : lines) rules.push_back(parse_note_line(line, 1).rule);
    return rules;
}

TEST_F(IcalEvents, NotesWithTheirUtf8TextsHolidaysAndPillars) {
    // 7 January 2000 was a Jia-Zi day (the first of the sixty) and began the
    // twelfth lunar month, 6 January the Xiaohan term; lunar new year 2000
    // fell on 5 February.
    const std::vector<NoteRule> rules =
        rules_of({"01/07 Caf\xe9 \xe8\xaf\x95", "L01/01* 春节", "01/06 Small cold", "01/20*", "03/01 Other month"});
    const DayNotes notes = resolve_day_notes(rules, 2000).notes;
    const std::vector<CalendarEvent> january = calendar_events(days_of_month_or_year(2000, 1, notes), true);
    std::vector<std::string> seen;
    for (const CalendarEvent& e : january)
        seen.push_back(date_value(e.date) + " " + e.summary + " | " + e.description + (e.holiday ? " | holiday" : ""));
    const std::vector<std::string> want = {
        "20000106 Xiaohan 小寒 | Minor Cold\nDay pillar 癸亥 (Gui-Hai)",
        "20000106 Small cold | 十一月三十 (Shiyiyue sanshi)\nDay pillar 癸亥 (Gui-Hai)",
        "20000107 十二月小, 12th lunar month (29 days) | Day pillar 甲子 (Jia-Zi)",
        "20000107 Café 试 | 十二月初一 (Shi'eryue chuyi)\nDay pillar 甲子 (Jia-Zi)",
        // a holiday line without a text
        "20000120 Holiday | 十二月十四 (Shi'eryue shisi)\nDay pillar 丁丑 (Ding-Chou) | holiday",
        "20000121 Dahan 大寒 | Major Cold\nDay pillar 戊寅 (Wu-Yin)",
    };
    EXPECT_EQ(seen, want);

    const std::vector<CalendarEvent> february = calendar_events(days_of_month_or_year(2000, 2, notes), false);
    ASSERT_GE(february.size(), 3u);
    EXPECT_EQ(february[1].summary, "正月大, 1st lunar month (30 days)");
    EXPECT_EQ(february[2].summary, "春节");
    EXPECT_TRUE(february[2].holiday);
    // A lunar note also says which Gregorian day it falls on.
    EXPECT_EQ(february[2].description, "正月初一 (Zhengyue chuyi): 5 February 2000");

}

// A note's UID follows its line: its file, its date as written and its
// place among that file's lines of the date, and not its text, so that an
// edited note updates its event in a client instead of adding one.
TEST_F(IcalEvents, NoteUidsFollowTheirLines) {
    const auto uids = [](std::initializer_list<const char*> lines, std::uint64_t file) {
        NoteRuleList list;
        for (const char* line : lines) {
            NoteRule rule = parse_note_line(line, 1).rule;
            rule.file_key = file;
            list.add(std::move(rule));
        }
        const DayNotes notes = resolve_day_notes(list, 2000).notes;
        std::vector<std::string> found;
        for (const CalendarEvent& e : calendar_events(days_of_month_or_year(2000, 1, notes), false))
            if (e.kind == EventKind::day_note) found.push_back(e.uid);
        return found;
    };
    const std::string first = uids({"01/03 Birthday"}, 1).at(0);
    EXPECT_TRUE(first.starts_with("20000103-note-")) << first;
    // Another text or other marks: the same event.
    EXPECT_EQ(uids({"01/03* Birthday, Ann"}, 1).at(0), first);
    // Lines of other dates before it move nothing, one of the same day
    // (L11/27 is 3 January 2000) neither.
    EXPECT_EQ(uids({"01/04 Later", "L11/27 Lunar", "01/03 Birthday"}, 1).at(1), first);
    // A second line of the date is another event, which keeps its own name
    // when the first is edited.
    const std::vector<std::string> two = uids({"01/03 Birthday", "01/03 Dentist"}, 1);
    ASSERT_EQ(two.size(), 2u);
    EXPECT_EQ(two[0], first);
    EXPECT_NE(two[1], first);
    EXPECT_EQ(uids({"01/03 Birthday (edited)", "01/03 Dentist at 9"}, 1), two);
    // Another file, or the same day written as a lunar date: another event.
    EXPECT_NE(uids({"01/03 Birthday"}, 2).at(0), first);
    EXPECT_NE(uids({"L11/27 Birthday"}, 1).at(0), first);
}

// The first "(YYYY)" of a note's text becomes the years since, in the year
// the event falls in; nothing else is touched.
TEST(NoteAges, TheFirstYearInBracketsBecomesTheAge) {
    const struct {
        const char* text;
        int year;
        const char* shown;
    } cases[] = {
        {"Grandma's birthday (1946)", 2026, "Grandma's birthday (80)"},
        {"(2026) wedding", 2026, "wedding"},  // the year itself: no "(0)", one blank fewer
        {"Grandpa's birthday (1946)", 1946, "Grandpa's birthday"},
        {"Born (2026) in Linz", 2026, "Born in Linz"},
        {"(2026)", 2026, "(2026)"},  // nothing else to show
        {"Born (2030)", 2026, "Born (2030)"},  // not yet
        {"Tea (12) then (1990) and (1980)", 2026, "Tea (12) then (36) and (1980)"},
        {"(19460) (194) 1946", 2026, "(19460) (194) 1946"},
        {"unclosed (1946", 2026, "unclosed (1946"},
        {"", 2026, ""},
    };
    for (const auto& c : cases) EXPECT_EQ(with_age(c.text, c.year), c.shown) << c.text;
}

// The events of 2025-2027 of a few notes, in each form of "ical.recur:".
std::vector<CalendarEvent> notes_of_three_years(NoteRecurrence recurrence, int month = 0) {
    NoteRuleList list;
    for (const char* line : {"L08/15 Auntie Lan", "L04/30* Born on a thirtieth", "L03/03 Grandpa (1946)", "09/10 Teacher"})
        list.add(parse_note_line(line, 1).rule);
    std::vector<CalendarEvent> events;
    FeedContents notes_only{false, false, false, true};
    for (int year = 2025; year <= 2027; ++year) {
        const DayNotes notes = resolve_day_notes(list, year).notes;
        for (CalendarEvent& e : calendar_events(
                 days_of_month_or_year(static_cast<std::int16_t>(year), static_cast<std::int16_t>(month), notes), true,
                 notes_only))
            events.push_back(std::move(e));
    }
    gather_lunar_notes(events, recurrence, month == 0);
    return events;
}

// A lunar note of every year is one event with the RDATE of its other days,
// the rule of the Chinese calendar beside them on request; a note whose
// summary changes with the year (an age) and the Gregorian notes keep an
// event a year.
TEST_F(IcalEvents, LunarNotesGatherIntoOneEvent) {
    const std::vector<CalendarEvent> per_year = notes_of_three_years(NoteRecurrence::per_year);
    EXPECT_EQ(per_year.size(), 12u);
    for (const NoteRecurrence recurrence : {NoteRecurrence::dates, NoteRecurrence::rscale}) {
        const std::vector<CalendarEvent> events = notes_of_three_years(recurrence);
        std::map<std::string, std::vector<const CalendarEvent*>> by_summary;
        for (const CalendarEvent& e : events) by_summary[e.summary.substr(0, e.summary.find(" ("))].push_back(&e);
        ASSERT_EQ(by_summary["Auntie Lan"].size(), 1u);
        const CalendarEvent& auntie = *by_summary["Auntie Lan"][0];
        EXPECT_EQ(date_value(auntie.date), "20251006");
        ASSERT_EQ(auntie.more_dates.size(), 2u);
        EXPECT_EQ(date_value(auntie.more_dates[0]) + " " + date_value(auntie.more_dates[1]), "20260925 20270915");
        EXPECT_TRUE(auntie.uid.starts_with("note-") && auntie.uid.ends_with("@moonleaf")) << auntie.uid;
        // No Gregorian date and no day pillar, which each year has its own.
        EXPECT_EQ(auntie.description, "八月十五 (Bayue shiwu)");
        ASSERT_EQ(by_summary["Born on a thirtieth"].size(), 1u);
        const CalendarEvent& thirtieth = *by_summary["Born on a thirtieth"][0];
        EXPECT_TRUE(thirtieth.holiday);
        EXPECT_EQ(thirtieth.description, "四月三十 (Siyue sanshi), the month's last day when it has 29");
        if (recurrence == NoteRecurrence::rscale) {
            EXPECT_EQ(auntie.lunar_rule, "RSCALE=CHINESE;FREQ=YEARLY;BYMONTH=8;BYMONTHDAY=15;UNTIL=20270915");
            EXPECT_EQ(thirtieth.lunar_rule,
                      "RSCALE=CHINESE;FREQ=YEARLY;BYMONTH=4;BYMONTHDAY=30;SKIP=BACKWARD;UNTIL=" +
                          date_value(thirtieth.more_dates.back()));
        } else {
            EXPECT_EQ(auntie.lunar_rule, "");
        }
        EXPECT_EQ(by_summary["Grandpa"].size(), 3u);
        EXPECT_EQ(by_summary["Teacher"].size(), 3u);
        for (const auto* e : by_summary["Grandpa"]) EXPECT_TRUE(e->more_dates.empty());
        // The same days, each once.
        std::multiset<std::string> days, days_per_year;
        for (const CalendarEvent& e : events) {
            days.insert(date_value(e.date) + e.summary);
            for (const Date& d : e.more_dates) days.insert(date_value(d) + e.summary);
        }
        for (const CalendarEvent& e : per_year) days_per_year.insert(date_value(e.date) + e.summary);
        EXPECT_EQ(days, days_per_year);
    }
    // Of one month of each year (September: the 15th of the eighth month
    // is in October in 2025), the days of that month only, and no rule,
    // which would name the others.
    const std::vector<CalendarEvent> september = notes_of_three_years(NoteRecurrence::rscale, 9);
    ASSERT_EQ(september.size(), 4u);  // and the teacher's day of each year
    const CalendarEvent& auntie = september[2];  // after the teacher's days of 2025 and 2026
    EXPECT_EQ(auntie.summary, "Auntie Lan");
    EXPECT_EQ(date_value(auntie.date), "20260925");
    ASSERT_EQ(auntie.more_dates.size(), 1u);
    EXPECT_EQ(date_value(auntie.more_dates[0]), "20270915");
    EXPECT_EQ(auntie.lunar_rule, "");
    // In the document: the other days as one RDATE, the rule as an X- property.
    const std::vector<CalendarEvent> events = notes_of_three_years(NoteRecurrence::rscale);
    FakePlatform fake;
    std::string written;
    fake.raw_writes = [&](int, std::string_view bytes) {
        written.append(bytes);
        return RawWrite{bytes.size(), 0};
    };
    {
        OutputWriter out(1, fake);
        write_icalendar(out, {"Family", "9.9", 0}, events);
        ASSERT_TRUE(out.flush());
    }
    EXPECT_NE(written.find("\r\nDTSTART;VALUE=DATE:20251006\r\nDTEND;VALUE=DATE:20251007\r\n"
                           "RDATE;VALUE=DATE:20260925,20270915\r\n"
                           "X-MOONLEAF-RRULE:RSCALE=CHINESE;FREQ=YEARLY;BYMONTH=8;BYMONTHDAY=15;UNTIL=2\r\n 0270915\r\n"),
              std::string::npos)
        << written;
    EXPECT_EQ(written.find("RRULE:"), written.find("X-MOONLEAF-RRULE:") + 11);  // no RRULE of its own
}

TEST_F(IcalEvents, DatesOutsideTheLunarTableAreRefused) {
    FakePlatform fake;
    // The table starts with the lunar year of 3 February 1840.
    try {
        calendar_events(days_of_month_or_year(1840, 1, DayNotes{}), false);
        FAIL() << "no refusal";
    } catch (const DateOutOfRange& refused) {
        EXPECT_STREQ(refused.what(), "Year out of range.");
    }
    // The last day of the last year is inside; its event ends on the day after.
    const std::vector<CalendarEvent> december = calendar_events(days_of_month_or_year(2100, 12, DayNotes{}), false);
    ASSERT_FALSE(december.empty());
    std::string written;
    fake.raw_writes = [&](int, std::string_view bytes) {
        written.append(bytes);
        return RawWrite{bytes.size(), 0};
    };
    {
        OutputWriter out(1, fake);
        CalendarEvent last = december.back();
        last.date = date_of(2100, 12, 31);
        write_icalendar(out, {"Chinese calendar December 2100", "9.9", 0}, std::span(&last, 1));
        ASSERT_TRUE(out.flush());
    }
    EXPECT_NE(written.find("\r\nDTSTART;VALUE=DATE:21001231\r\nDTEND;VALUE=DATE:21010101\r\n"), std::string::npos);
    EXPECT_NE(written.find("\r\nPRODID:-//Moonleaf//Moonleaf 9.9//EN\r\n"), std::string::npos);
    EXPECT_NE(written.find("\r\nDTSTAMP:19700101T000000Z\r\n"), std::string::npos);
    EXPECT_TRUE(written.starts_with("BEGIN:VCALENDAR\r\nVERSION:2.0\r\n"));
    EXPECT_TRUE(written.ends_with("END:VEVENT\r\nEND:VCALENDAR\r\n"));
}

}  // namespace
}  // namespace moonleaf
