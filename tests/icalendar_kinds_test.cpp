// The kinds of event beyond the calendar's own: the official days off and
// working days as phones show them, the Moon's phases, the almanac, the
// working hours in local time, and the calendar's description and zone.
#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <map>
#include <set>
#include <string>
#include <vector>

#include "base/output_writer.h"
#include "calendar/term_counted_days.h"
#include "icalendar/calendar_description.h"
#include "icalendar/calendar_events.h"
#include "icalendar/ical_document.h"
#include "icalendar/ical_text.h"
#include "icalendar/ical_timezone.h"
#include "model/day_span.h"
#include "notes/day_notes.h"
#include "notes/note_line.h"
#include "sky/day_sky.h"
#include "base/utf8.h"
#include "support/fake_platform.h"
#include "support/run_program.h"

namespace moonleaf {
namespace {

using testing::FakePlatform;

// Note lines as a file gives them; those of an official arrangement when
// official (a file with "Covers:").
std::vector<NoteRule> rules_of(std::initializer_list<const char*> lines, bool official) {
    std::vector<NoteRule> rules;
    for (const char* line : lines) {
        rules.push_back(parse_note_line(line, 1).rule);
        rules.back().official = official;
    }
    return rules;
}

// The 2026 Spring Festival as the State Council arranged it, with the
// festival file's own 春节 and a note of the family.
std::vector<NoteRule> spring_festival_2026() {
    std::vector<NoteRule> rules = rules_of({"L01/01* 春节", "02/16 Grandma's visit"}, false);
    for (const NoteRule& rule :
         rules_of({"2026/02/14! 春节调休上班", "2026/02/15* 春节", "2026/02/16* 春节", "2026/02/17* 春节",
                   "2026/02/18* 春节", "2026/02/19* 春节", "2026/02/20* 春节", "2026/02/21* 春节", "2026/02/22* 春节",
                   "2026/02/23* 春节", "2026/02/28! 春节调休上班"},
                  true))
        rules.push_back(rule);
    return rules;
}

std::vector<CalendarEvent> joined_events(const DaySpan& days, FeedContents contents, bool arranged = true) {
    std::vector<CalendarEvent> events = calendar_events(days, false, contents, arranged);
    join_day_runs(events);
    return events;
}

FeedContents only(bool FeedContents::*kind) {
    FeedContents contents{false, false, false, false};
    contents.*kind = true;
    return contents;
}

std::string document_of(const CalendarHeader& header, const std::vector<CalendarEvent>& events) {
    FakePlatform fake;
    std::string written;
    fake.raw_writes = [&](int, std::string_view bytes) {
        written.append(bytes);
        return RawWrite{bytes.size(), 0};
    };
    OutputWriter out(1, fake);
    write_icalendar(out, header, events);
    EXPECT_TRUE(out.flush());
    return written;
}

// The days off of one holiday are one event over its days, named by its first
// day; the working days stand alone; both say what they are. The festival
// file's 春节 of the same text is the same note, and the family's note stays
// a note of its day.
TEST(IcalOfficialDays, OneEventAHolidayMarkedAsPhonesShowIt) {
    const DayNotes notes = resolve_day_notes(spring_festival_2026(), 2026).notes;
    const std::vector<CalendarEvent> events =
        joined_events(days_of_month_or_year(2026, 2, notes), only(&FeedContents::notes));
    std::vector<std::string> seen;
    for (const CalendarEvent& e : events)
        seen.push_back(date_value(e.date) + " +" + std::to_string(e.days) + " " + e.summary + " | " + e.description);
    const std::vector<std::string> want = {
        "20260214 +1 春节调休上班 (班) | 十二月廿七 (Shi'eryue nianqi)",
        "20260215 +9 春节 (休) | 十二月廿八 (Shi'eryue nianba) – 正月初七 (Zhengyue chuqi)",
        "20260216 +1 Grandma's visit | 十二月廿九 (Shi'eryue nianjiu)",
        "20260228 +1 春节调休上班 (班) | 正月十二 (Zhengyue shi'er)",
    };
    EXPECT_EQ(seen, want);
    ASSERT_EQ(events.size(), 4u);
    EXPECT_EQ(events[1].official, DayBadge::day_off);
    EXPECT_EQ(events[0].official, DayBadge::working_day);
    EXPECT_EQ(events[2].official, DayBadge::none);
    // The UID is the first day's note's: its date and its line.
    EXPECT_EQ(events[1].uid, calendar_events(days_of_month_or_year(2026, 2, notes), false, only(&FeedContents::notes))[1].uid);
    EXPECT_TRUE(events[1].uid.starts_with("20260215-note-"));

    const std::string ics = document_of({"x", "1", 0}, events);
    EXPECT_NE(ics.find("DTSTART;VALUE=DATE:20260215\r\nDTEND;VALUE=DATE:20260224\r\nSUMMARY:春节 (休)\r\n"),
              std::string::npos);
    EXPECT_NE(ics.find("CATEGORIES:HOLIDAY\r\nX-APPLE-SPECIAL-DAY:WORK-HOLIDAY\r\n"), std::string::npos);
    EXPECT_NE(ics.find("CATEGORIES:WORKDAY\r\nX-APPLE-SPECIAL-DAY:ALTERNATE-WORKDAY\r\n"), std::string::npos);
    const std::size_t family = ics.find("SUMMARY:Grandma's visit");
    const std::string family_event = ics.substr(family, ics.find("END:VEVENT", family) - family);
    EXPECT_EQ(family_event.find("X-APPLE-SPECIAL-DAY"), std::string::npos);
}

// Each kind holds its own events and only those; together they hold each
// official day once.
TEST(IcalOfficialDays, KindsOfOneFeed) {
    const DayNotes notes = resolve_day_notes(spring_festival_2026(), 2026).notes;
    const DaySpan days = days_of_month_or_year(2026, 2, notes);
    const auto summaries = [&](FeedContents contents) {
        std::vector<std::string> seen;
        for (const CalendarEvent& e : joined_events(days, contents)) seen.push_back(e.summary);
        return seen;
    };
    FeedContents both = only(&FeedContents::holidays);
    both.workdays = true;
    FeedContents with_notes = both;
    with_notes.notes = true;
    const struct {
        const char* name;
        FeedContents contents;
        std::vector<std::string> summaries;
    } cases[] = {
        {"holidays", only(&FeedContents::holidays), {"春节 (休)"}},
        {"workdays", only(&FeedContents::workdays), {"春节调休上班 (班)", "春节调休上班 (班)"}},
        {"both", both, {"春节调休上班 (班)", "春节 (休)", "春节调休上班 (班)"}},
        {"with the notes", with_notes, {"春节调休上班 (班)", "春节 (休)", "Grandma's visit", "春节调休上班 (班)"}},
    };
    for (const auto& c : cases) EXPECT_EQ(summaries(c.contents), c.summaries) << c.name;
}

// The mark is in the name's language; a holiday broken by a gap is two events,
// and one over the turn of the year is one in a feed of both years.
TEST(IcalOfficialDays, MarksRunsAndTheTurnOfTheYear) {
    EXPECT_EQ(official_summary("Spring Festival", DayBadge::day_off), "Spring Festival (off)");
    EXPECT_EQ(official_summary("Working day (Spring Festival)", DayBadge::working_day),
              "Working day (Spring Festival) (work)");
    EXPECT_EQ(official_summary("国庆节", DayBadge::day_off), "国庆节 (休)");
    EXPECT_EQ(official_summary("Holiday", DayBadge::day_off), "Holiday (off)");

    const std::vector<NoteRule> rules = rules_of({"2023/12/30* 元旦", "2023/12/31* 元旦", "2024/01/01* 元旦",
                                                  "2024/01/05* 元旦", "2024/01/06* Other", "2024/01/07* 元旦"},
                                                 true);
    std::vector<CalendarEvent> events;
    for (const int year : {2023, 2024}) {
        const DayNotes notes = resolve_day_notes(rules, year).notes;
        for (CalendarEvent& e : calendar_events(days_of_month_or_year(static_cast<std::int16_t>(year),
                                                                      year == 2023 ? 12 : 1, notes),
                                                false, only(&FeedContents::holidays), true))
            events.push_back(std::move(e));
    }
    join_day_runs(events);
    std::vector<std::string> seen;
    for (const CalendarEvent& e : events) seen.push_back(date_value(e.date) + " +" + std::to_string(e.days));
    EXPECT_EQ(seen, (std::vector<std::string>{"20231230 +3", "20240105 +1", "20240106 +1", "20240107 +1"}));
    std::set<std::string> uids;
    for (const CalendarEvent& e : events) uids.insert(e.uid);
    EXPECT_EQ(uids.size(), events.size());
}

// A feed of many years goes out a year at a time, but a holiday or a pentad
// over the turn of the year is one event all the same: the document is the
// one written when all the years are kept to the end (ical.recur: dates,
// which gathers nothing here, as no note is lunar).
TEST(IcalOfficialDays, AFeedOfYearsJoinsOverTheTurnOfTheYear) {
    const auto feed = [](const char* recur) {
        testing::RunOptions options;
        options.environment["SOURCE_DATE_EPOCH"] = "1700000000";
        options.files["new-year.ini"] = "Covers: 2020-2021\n2020/12/31* 元旦\n2021/01/01* 元旦\n2021/01/03* 元旦\n";
        options.files["kinds.ini"] = std::string("ical.events: holidays, almanac\nical.recur: ") + recur + "\n";
        const testing::RunResult run =
            testing::run_moonleaf({"-i", "-y", "2020-2021", "-r", "new-year.ini", "-r", "kinds.ini"}, options);
        EXPECT_EQ(run.status, 0) << run.err;
        return run.out;
    };
    const std::string streamed = feed("no");
    EXPECT_EQ(streamed, feed("dates"));
    // The holidays and the pentads about the turn of the year: first day,
    // end, summary.
    std::vector<std::string> turn;
    for (std::size_t at = 0; (at = streamed.find("\r\nUID:", at)) != std::string::npos; ++at) {
        const std::string uid = streamed.substr(at + 6, streamed.find("\r\n", at + 6) - at - 6);
        const std::string start = uid.substr(0, 8);
        if (start < "20201220" || start > "20210109") continue;
        if (uid.find("-pentad@") == std::string::npos && uid.find("-note-") == std::string::npos) continue;
        const std::size_t end = streamed.find("DTEND;VALUE=DATE:", at) + 17;
        const std::size_t summary = streamed.find("SUMMARY:", at) + 8;
        turn.push_back(start + "-" + streamed.substr(end, 8) + " " +
                       streamed.substr(summary, streamed.find("\r\n", summary) - summary));
    }
    const std::vector<std::string> want = {
        "20201221-20201226 蚯蚓结",     // 冬至's pentads
        "20201226-20201231 麋角解",
        "20201231-20210102 元旦 (休)",  // 31 December 2020 and 1 January 2021
        "20201231-20210105 水泉动",     // the third pentad, into the new year
        "20210103-20210104 元旦 (休)",  // after a gap, an event of its own
        "20210105-20210110 雁北乡",     // 小寒's first
    };
    EXPECT_EQ(turn, want);
}

// The make-up days of a feed of working days remind as ical.alarm asks (here
// moonleaf.ini's, the default of every file), a day ahead at midnight; their
// working hours an hour before they begin.
TEST(IcalOfficialDays, AMakeUpDayRemindsAsItsFileAsks) {
    testing::RunOptions options;
    options.environment["SOURCE_DATE_EPOCH"] = "1700000000";
    options.files["moonleaf.ini"] = "ical.alarm: 1\n";
    options.files["kinds.ini"] = "ical.events: workdays\nical.workday: 09:00-18:00\n";
    const testing::RunResult run = testing::run_moonleaf(
        {"-i", "-y", "2026", "-m", "2", "-r", MOONLEAF_SOURCE_DIR "/data/holidays-cn.ini", "-r", "kinds.ini"}, options);
    ASSERT_EQ(run.status, 0) << run.err;
    const auto count = [&run](const std::string& part) {
        std::size_t n = 0;
        for (std::size_t at = 0; (at = run.out.find(part, at)) != std::string::npos; ++at) ++n;
        return n;
    };
    EXPECT_EQ(count("SUMMARY:春节调休上班 (班)\r\n"), 2u);
    EXPECT_EQ(count("DESCRIPTION:春节调休上班 (班)\r\nTRIGGER:-P1D\r\n"), 2u);
    EXPECT_EQ(count("TRIGGER:-P1D\r\n"), 2u);
    // 20 weekdays of February 2026, less the six of the Spring Festival,
    // and the two Saturdays of work.
    EXPECT_EQ(count("TRIGGER:-PT1H\r\n"), 16u);
    EXPECT_EQ(count("DTSTART;TZID=Asia/Shanghai:20260214T090000\r\n"), 1u);
}

// A working day: an official one, or a Monday to Friday that is no day off;
// in an arranged year the festival file's holidays are working days unless
// the arrangement makes them days off. Each is busy hours with a reminder
// an hour before, in the calendar's zone.
TEST(IcalWorkingHours, EveryWorkingDayAndOnlyThose) {
    // 2024: 除夕 (9 February, a Friday) was a working day; 2026/02/14 a
    // working Saturday.
    std::vector<NoteRule> rules = rules_of({"L12/30* 除夕", "L01/01* 春节"}, false);
    for (const NoteRule& r : rules_of({"2024/02/10* 春节", "2024/02/12* 春节", "2024/02/18! 春节调休上班"}, true))
        rules.push_back(r);
    FeedContents contents{false, false, false, false};
    contents.work_hours = WorkHours{540, 1080};
    const auto working = [&](int year, int month, bool arranged) {
        const DayNotes notes = resolve_day_notes(rules, year).notes;
        std::set<int> days;
        for (const CalendarEvent& e : calendar_events(
                 days_of_month_or_year(static_cast<std::int16_t>(year), static_cast<std::int16_t>(month), notes),
                 false, contents, arranged))
            days.insert(day_of(e.date));
        return days;
    };
    const std::set<int> february_2024 = working(2024, 2, true);
    EXPECT_TRUE(february_2024.contains(9));    // 除夕, a Friday: the arrangement works
    EXPECT_FALSE(february_2024.contains(12));  // a Monday off
    EXPECT_TRUE(february_2024.contains(18));   // a Sunday of work
    EXPECT_FALSE(february_2024.contains(17));  // a Saturday
    EXPECT_TRUE(february_2024.contains(13));   // a Tuesday nobody marked
    EXPECT_EQ(february_2024.size(), 21u);      // 21 weekdays, less one off, plus one Sunday
    // Without an arrangement, the holidays of the files are days off.
    EXPECT_FALSE(working(2024, 2, false).contains(9));

    const DayNotes notes = resolve_day_notes(rules, 2024).notes;
    const std::vector<CalendarEvent> events =
        calendar_events(days_of_month_or_year(2024, 2, notes), false, contents, true);
    CalendarHeader header{"x", "1", 0};
    header.zone = {"Europe/Berlin", 2024, 3600, {{1711846800, 3600, 7200}}};
    const std::string ics = document_of(header, {events.front()});
    EXPECT_NE(ics.find("\r\nDTSTART;TZID=Europe/Berlin:20240201T090000\r\n"
                       "DTEND;TZID=Europe/Berlin:20240201T180000\r\n"),
              std::string::npos)
        << ics;
    EXPECT_NE(ics.find("TRANSP:OPAQUE\r\nBEGIN:VALARM\r\nACTION:DISPLAY\r\n"), std::string::npos);
    EXPECT_NE(ics.find("TRIGGER:-PT1H\r\nEND:VALARM\r\n"), std::string::npos);
    EXPECT_NE(ics.find("BEGIN:VTIMEZONE\r\nTZID:Europe/Berlin\r\nBEGIN:STANDARD\r\nDTSTART:20240101T000000\r\n"
                       "TZOFFSETFROM:+0100\r\nTZOFFSETTO:+0100\r\nEND:STANDARD\r\nBEGIN:DAYLIGHT\r\n"
                       "DTSTART:20240331T020000\r\nTZOFFSETFROM:+0100\r\nTZOFFSETTO:+0200\r\nEND:DAYLIGHT\r\n"
                       "END:VTIMEZONE\r\n"),
              std::string::npos);
    // Hours that end at midnight end on the next day.
    CalendarEvent late = events.front();
    late.local_hours = WorkHours{1200, 1440};
    EXPECT_NE(document_of(header, {late}).find("DTEND;TZID=Europe/Berlin:20240202T000000\r\n"), std::string::npos);
    // Without local times, no VTIMEZONE.
    EXPECT_EQ(document_of(header, {}).find("VTIMEZONE"), std::string::npos);
}

// The changes of a zone's offset, to the second, from offsets a week apart;
// a TZ value reaches a property only as a zone's name.
TEST(IcalZone, ShiftsOfTheOffsetsAndNamesOfTz) {
    // Central Europe in 2026: summer time from 29 March 01:00 UTC to 25
    // October 01:00 UTC.
    const std::int64_t spring = 1774746000, autumn = 1792890000;
    const auto berlin = [&](std::int64_t t) { return t >= spring && t < autumn ? 7200 : 3600; };
    const CalendarZone zone = zone_of_offsets("Europe/Berlin", 2026, 2026, berlin);
    EXPECT_EQ(zone.offset, 3600);
    ASSERT_EQ(zone.shifts.size(), 2u);
    EXPECT_EQ(zone.shifts[0].utc, spring);
    EXPECT_EQ(zone.shifts[1].utc, autumn);
    EXPECT_EQ(zone.shifts[1].before, 7200);
    EXPECT_EQ(zone.shifts[1].after, 3600);
    const std::vector<std::string> lines = timezone_lines(zone);
    EXPECT_EQ(std::count(lines.begin(), lines.end(), "DTSTART:20261025T030000"), 1);  // in summer time
    EXPECT_EQ(zone_of_offsets("UTC", 1900, 2100, [](std::int64_t) { return 0; }).shifts.size(), 0u);

    EXPECT_EQ(utc_offset_text(8 * 3600), "+0800");
    EXPECT_EQ(utc_offset_text(-(3 * 3600 + 30 * 60)), "-0330");
    EXPECT_EQ(utc_offset_text(-(4 * 3600 + 56 * 60 + 2)), "-045602");  // a local mean time
    const struct {
        const char* tz;
        const char* name;  // nullptr: none
    } names[] = {
        {"Europe/Berlin", "Europe/Berlin"},
        {":Asia/Shanghai", "Asia/Shanghai"},
        {"/usr/share/zoneinfo/America/Argentina/Buenos_Aires", "America/Argentina/Buenos_Aires"},
        {"UTC", "UTC"},
        {"Etc/GMT+8", "Etc/GMT+8"},
        {"", nullptr},
        {"CET-1CEST,M3.5.0,M10.5.0/3", nullptr},
        {"/etc/localtime", nullptr},
        {"../../etc/passwd", nullptr},
        {"Europe/Berlin\r\nBEGIN:VEVENT", nullptr},
        {"Europe/Berlin;X=1", nullptr},
        {"Europe/Berlin:x", nullptr},
        {"Europe/\"Berlin\"", nullptr},
    };
    for (const auto& n : names) {
        const std::optional<std::string> name = zone_name_of_tz(n.tz);
        if (n.name == nullptr) {
            EXPECT_FALSE(name.has_value()) << n.tz;
        } else {
            EXPECT_EQ(name.value_or("(none)"), n.name) << n.tz;
        }
    }
}

// The phases of January 2026 in China's time, as moments in UTC whose
// summary gives the local clock.
TEST(IcalPhases, MomentsInUtcWithTheLocalClock) {
    const sky::SkyDays sky;
    std::vector<std::string> seen;
    for (const CalendarEvent& e :
         calendar_events(days_of_month_or_year(2026, 1, no_day_notes(), &sky), false, only(&FeedContents::phases))) {
        ASSERT_TRUE(e.utc_start.has_value());
        seen.push_back(utc_stamp(*e.utc_start) + " " + e.summary + " " + e.uid);
    }
    const std::vector<std::string> want = {
        "20260103T100254Z Full moon 望 18:02 20260103-full-moon@moonleaf",
        "20260110T154823Z Last quarter 下弦 23:48 20260110-last-quarter@moonleaf",
        "20260118T195159Z New moon 朔 03:51 20260119-new-moon@moonleaf",
        "20260126T044723Z First quarter 上弦 12:47 20260126-first-quarter@moonleaf",
    };
    EXPECT_EQ(seen, want);
}

// A day's almanac: the lunar date and 宜 as its summary, the rest in its
// description; the counted days of the year on their own days, each pentad
// one event over its days, so that the pentads of a year cover it.
TEST(IcalAlmanac, DaysCountedDaysAndPentads) {
    const std::vector<CalendarEvent> year =
        joined_events(days_of_month_or_year(2026, 0, no_day_notes()), only(&FeedContents::almanac));
    std::map<EventKind, int> kinds;
    int pentad_days = 0;
    std::set<std::string> uids;
    std::map<std::string, std::string> counted;  // date: summary of the 三伏 and the marks
    for (const CalendarEvent& e : year) {
        ++kinds[e.kind];
        uids.insert(e.uid);
        if (e.uid.find("-pentad@") != std::string::npos) pentad_days += e.days;
        if (e.kind == EventKind::counted_day && e.uid.find("-pentad@") == std::string::npos &&
            e.uid.find("-nine@") == std::string::npos)
            counted[date_value(e.date)] = e.summary;
    }
    EXPECT_EQ(uids.size(), year.size());
    EXPECT_EQ(kinds[EventKind::almanac], 365);
    EXPECT_EQ(pentad_days, 365);
    // 初伏 on the third 庚 day from 夏至, 40 days of 三伏 in 2026 (立秋 on 7 August).
    int fu_days = 0;
    for (const auto& [date, summary] : counted) fu_days += summary.find("伏第") != std::string::npos;
    EXPECT_EQ(counted.size(), static_cast<std::size_t>(fu_days) + 5);  // 入梅 出梅 春社 秋社 寒食
    for (const auto& [date, summary] : counted) {
        const TermCountedDays days = term_counted_days_of(date_of(std::stoi(date.substr(0, 4)),
                                                                   std::stoi(date.substr(4, 2)),
                                                                   std::stoi(date.substr(6, 2))));
        EXPECT_TRUE(days.fu.period != FuPeriod::none || days.mark != TermCountedMark::none) << date << summary;
        if (days.fu.period == FuPeriod::first && days.fu.day == 1) {
            EXPECT_EQ(summary, "初伏第1天");
        }
    }
    EXPECT_EQ(counted.at("20260404"), "寒食");  // the day before 清明

    const CalendarEvent& new_year = year.front();
    EXPECT_EQ(new_year.kind, EventKind::almanac);
    EXPECT_TRUE(new_year.summary.starts_with("十一月十三 宜 ")) << new_year.summary;
    const std::vector<std::string> names = {"忌", "冲煞", "建除", "值神", "星宿", "纳音", "彭祖百忌",
                                            "胎神", "方位", "九星", "吉神宜趋", "凶煞宜忌"};
    std::string lines = new_year.description + "\n";
    for (const std::string& name : names) {
        const std::size_t at = lines.find(name + ": ");
        EXPECT_TRUE(at == 0 || (at != std::string::npos && lines[at - 1] == '\n')) << name;
    }
    EXPECT_EQ(std::count(lines.begin(), lines.end(), '\n'), static_cast<long>(names.size()));
    EXPECT_NE(new_year.description.find("值神: "), std::string::npos);
    EXPECT_TRUE(new_year.description.find("黄道") != std::string::npos ||
                new_year.description.find("黑道") != std::string::npos);
}

// What the calendar says of itself.
TEST(IcalDescription, KindsFilesArrangementsAndTheDay) {
    FeedContents contents;
    contents.term_times = true;
    contents.work_hours = WorkHours{540, 1080};
    const FeedFacts facts{"2025-2045", contents, {"festivals.ini", "holidays-cn.ini"},
                          {{"holidays-cn.ini", 2004, 2026}}, date_of(2027, 1, 5), "1.1"};
    EXPECT_EQ(calendar_description(facts),
              "Chinese calendar 2025-2045: the first days of the lunar months, the solar terms at their instants, "
              "the day notes, working hours 09:00-18:00.\nFiles: festivals.ini, holidays-cn.ini.\n"
              "Official days off and working days of holidays-cn.ini: 2004-2026.\nMade 2027-01-05 by Moonleaf 1.1.");
    const FeedFacts bare{"2026", only(&FeedContents::holidays), {}, {}, date_of(2026, 12, 31), "2"};
    EXPECT_EQ(calendar_description(bare),
              "Chinese calendar 2026: the official days off.\nMade 2026-12-31 by Moonleaf 2.");

    CalendarHeader header{"Chinese calendar 2026", "1.1", 0, "What it holds", {}};
    EXPECT_TRUE(document_of(header, {}).starts_with(
        "BEGIN:VCALENDAR\r\nVERSION:2.0\r\nPRODID:-//Moonleaf//Moonleaf 1.1//EN\r\nCALSCALE:GREGORIAN\r\n"
        "METHOD:PUBLISH\r\nX-WR-CALNAME:Chinese calendar 2026\r\nNAME:Chinese calendar 2026\r\n"
        "X-WR-CALDESC:What it holds\r\nDESCRIPTION:What it holds\r\nX-WR-TIMEZONE:Asia/Shanghai\r\n"
        "REFRESH-INTERVAL;VALUE=DURATION:P1D\r\nX-PUBLISHED-TTL:P1D\r\nEND:VCALENDAR\r\n"));
    header.zone.in_database = false;
    EXPECT_EQ(document_of(header, {}).find("X-WR-TIMEZONE"), std::string::npos);
}

// The fold looks only near the cut: on any bytes, UTF-8 or not, it cuts
// where going character by character from the start of the line would.
TEST(IcalFolding, CutsWhereCharacterByCharacterWould) {
    const auto by_characters = [](std::string_view line) {
        std::string folded;
        std::size_t room = folded_line_octets;
        while (line.size() > room) {
            std::size_t cut = 0;
            for (std::size_t next; (next = cut + decode_utf8(line, cut).length) <= room;) cut = next;
            folded.append(line.substr(0, cut)).append("\r\n ");
            line.remove_prefix(cut);
            room = folded_line_octets - 1;
        }
        return folded.append(line).append("\r\n");
    };
    // Bytes mostly of multibyte characters, their pieces and strays.
    const unsigned char bytes[] = {'a', 0x80, 0x8f, 0xbf, 0xc3, 0xa9, 0xe4, 0xb8, 0xad, 0xf0, 0x9f, 0x8c, 0x99, 0xf5, 0xc0};
    std::uint64_t state = 12345;
    for (int round = 0; round < 20000; ++round) {
        std::string line;
        const std::size_t length = 60 + round % 200;
        for (std::size_t i = 0; i < length; ++i) {
            state = state * 6364136223846793005u + 1442695040888963407u;
            line.push_back(static_cast<char>(bytes[(state >> 33) % sizeof bytes]));
        }
        ASSERT_EQ(folded_line(line), by_characters(line)) << round;
        // Written in pieces, as an event's lines are, it is cut the same.
        std::string pieces;
        StringSink sink{pieces};
        {
            ContentLine<StringSink> written(sink);
            for (std::size_t at = 0; at < line.size();) {
                state = state * 6364136223846793005u + 1442695040888963407u;
                // A piece ends after an ASCII byte, as an event's texts
                // are cut (never inside a character).
                std::size_t piece = std::min<std::size_t>(line.size() - at, (state >> 33) % 90);
                while (at + piece < line.size() && (piece == 0 || line[at + piece - 1] != 'a')) ++piece;
                written.raw(std::string_view(line).substr(at, piece));
                at += piece;
            }
        }
        ASSERT_EQ(pieces, by_characters(line)) << round;
    }
}

}  // namespace
}  // namespace moonleaf
