// Whole -i runs of the built program, read back by an independent iCalendar
// parser (Debian's python3-icalendar): the documents of a year with a leap
// month (2023) and of 2033, month by month and whole, on the lunar table's
// days; a note's text through escaping and folding; UIDs that stay and a
// DTSTAMP from the run's time; pages or a desk calendar asked beside -i.
#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <ctime>
#include <filesystem>
#include <iterator>
#include <map>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "calendar/month_names.h"
#include "support/lunar_fixture.h"
#include "support/run_program.h"

namespace moonleaf {
namespace {

using testing::ical_events_of;
using testing::run_command;
using testing::run_moonleaf;
using testing::RunOptions;
using testing::RunResult;
using testing::TempDir;
using testing::read_file;

// The Python that has the icalendar module: the system's, whatever Python
// the suite was configured with.
constexpr const char* system_python = "/usr/bin/python3";

// The exit status of a bare import tells whether the module is there, without reading Python's
// messages.
bool icalendar_module_present() { return run_command({system_python, "-c", "import icalendar"}).status == 0; }

// Reads each document named on the command line and prints what it holds, one
// line a fact, texts in hex: "calendar FILE NAME PRODID" and "event FILE
// DTSTART DAYS-TO-DTEND TRANSP CATEGORIES DTSTAMP UID SUMMARY DESCRIPTION
// PILLAR", the pillar counted independently from 7 January 2000, a Jia-Zi day.
// "fault FILE ..." reports a line that is not as RFC 5545 wants it.
constexpr const char* reader_script = R"(
import datetime, sys, icalendar
def hx(value):
    return str(value).encode('utf-8').hex() or '-'
stems, branches = '甲乙丙丁戊己庚辛壬癸', '子丑寅卯辰巳午未申酉戌亥'
for name in sys.argv[1:]:
    raw = open(name, 'rb').read()
    lines = raw.split(b'\r\n')
    if lines[-1] != b'' or b'\n' in raw.replace(b'\r\n', b''):
        print('fault', name, 'line ends')
    for line in lines:
        if len(line) > 75:
            print('fault', name, 'long line', len(line))
        try:
            line.decode('utf-8')
        except UnicodeDecodeError:
            print('fault', name, 'a character cut by folding')
    calendar = icalendar.Calendar.from_ical(raw)
    for component in calendar.walk():
        if component.errors:
            print('fault', name, 'parse', component.errors)
    if str(calendar['VERSION']) != '2.0' or str(calendar['CALSCALE']) != 'GREGORIAN':
        print('fault', name, 'header')
    print('calendar', name, hx(calendar['X-WR-CALNAME']), hx(calendar['PRODID']))
    for event in calendar.walk('VEVENT'):
        start, end = event['DTSTART'].dt, event['DTEND'].dt
        if isinstance(start, datetime.datetime) or isinstance(end, datetime.datetime):
            print('fault', name, 'not an all-day event')
        k = (start - datetime.date(2000, 1, 7)).days % 60
        categories = event.get('CATEGORIES')
        print('event', name, start.strftime('%Y%m%d'), (end - start).days, event['TRANSP'],
              categories.to_ical().decode() if categories is not None else '-',
              event['DTSTAMP'].to_ical().decode(), event['UID'], hx(event['SUMMARY']),
              hx(event.get('DESCRIPTION', '')), hx(stems[k % 10] + branches[k % 12]))
)";

// Undoes the script's hx(). A lone "-" stands for empty text, because an empty field would vanish
// between the spaces and shift all the fields after it. Two digits make one byte, so "e697a5"
// gives the three UTF-8 bytes of 日.
std::string from_hex(const std::string& hex) {
    if (hex == "-") return {};
    std::string text;
    for (std::size_t i = 0; i + 1 < hex.size(); i += 2)
        text.push_back(static_cast<char>(std::stoi(hex.substr(i, 2), nullptr, 16)));
    return text;
}

// One "event" line of the reader script, with the hex fields already turned back into UTF-8 text.
struct Event {
    std::string start;  // YYYYMMDD
    // DTEND minus DTSTART. DTEND is exclusive, so an event of a single day has 1 here.
    int days = 0;
    // Categories are printed as they are, not in hex, so an event without any keeps the "-" of the
    // script.
    std::string transp, categories, stamp, uid, summary, description, pillar;

    // The kind of an event is told from a part of its UID, such as "-solar-term@" or "-note-", and
    // not from its summary, which is free text for notes.
    bool is(const char* kind) const { return uid.find(kind) != std::string::npos; }
};

struct Document {
    std::string name, product;
    std::vector<Event> events;
};

// What one run of the reader script reported about all the files it was given. Tests expect the
// faults to be empty before they trust the documents.
struct ReadBack {
    std::map<std::string, Document> documents;  // by file name
    std::vector<std::string> faults;
};

// Runs the script once over all the names, with the directory as working directory, so the names
// stay relative and serve as keys of the result. The names must hold no spaces, since the output
// is split at them.
ReadBack read_back(const TempDir& dir, const std::vector<std::string>& names) {
    std::vector<std::string> argv = {system_python, "-c", reader_script};
    argv.insert(argv.end(), names.begin(), names.end());
    const RunResult result = run_command(argv, "", dir.path().string());
    // A failure here does not end the test by itself; whatever was printed before it is still
    // parsed, and a missing document shows up in the caller.
    EXPECT_EQ(result.status, 0) << result.err;
    ReadBack back;
    std::istringstream lines(result.out);
    for (std::string line; std::getline(lines, line);) {
        std::istringstream fields(line);
        std::string what, file;
        fields >> what >> file;
        if (what == "calendar") {
            std::string name, product;
            fields >> name >> product;
            // Indexing creates the document, so a calendar without events is still present in the
            // result.
            back.documents[file].name = from_hex(name);
            back.documents[file].product = from_hex(product);
        } else if (what == "event") {
            Event e;
            std::string summary, description, pillar;
            // The order must be that of the script's print call. Extraction skips white space,
            // which is why every field has to be non-empty.
            fields >> e.start >> e.days >> e.transp >> e.categories >> e.stamp >> e.uid >> summary >> description >>
                pillar;
            e.summary = from_hex(summary);
            e.description = from_hex(description);
            e.pillar = from_hex(pillar);
            // Events stay in the order of the file, and several tests rely on it when they compare
            // lists of dates.
            back.documents[file].events.push_back(e);
        } else {
            // Fault lines are kept whole, and so is a line of an unknown kind, so that a failed
            // comparison with the empty list shows what was said.
            back.faults.push_back(line);
        }
    }
    return back;
}

// Options with a fixed run time, which makes DTSTAMP predictable and the output of two runs
// comparable byte for byte.
RunOptions pinned_run(std::map<std::string, std::string> files = {}) {
    RunOptions options;
    options.files = std::move(files);
    options.environment["SOURCE_DATE_EPOCH"] = "1700000000";  // 2023-11-14 22:13:20 UTC
    return options;
}

// Pads for use in YYYYMMDD keys: 3 becomes "03" and 12 stays as it is. Without the zero the keys
// would neither match the events' dates nor sort by date.
std::string two_digits(int n) {
    std::string digits = std::to_string(n);
    if (digits.size() < 2) digits.insert(0, 1, '0');
    return digits;
}

// Tests that need the parser. A skip in SetUp also keeps the test body from running; tests that
// only look at the program's raw output use plain TEST and run without the module.
class IcalendarRun : public ::testing::Test {
protected:
    void SetUp() override {
        if (!icalendar_module_present())
            GTEST_SKIP() << system_python << " has no icalendar module (Debian: python3-icalendar)";
    }
};

TEST_F(IcalendarRun, DocumentsOfTwoYearsParseWithEveryTermAndMonthStartOnTheTablesDays) {
    const std::string festivals = MOONLEAF_SOURCE_DIR "/data/festivals-en.ini";
    const auto& fixture = testing::lunar_fixture();
    for (const int year : {2023, 2033}) {
        SCOPED_TRACE(year);
        TempDir dir;
        std::vector<std::string> names;
        for (int month = 0; month <= 13; ++month) {
            const RunResult run = run_moonleaf(
                {"-i", "-y", std::to_string(year), "-m", std::to_string(month), "-r", festivals}, pinned_run());
            ASSERT_EQ(run.status, 0) << run.err;
            EXPECT_EQ(run.err, "");
            dir.write("m" + std::to_string(month) + ".ics", run.out);
            names.push_back("m" + std::to_string(month) + ".ics");
        }
        EXPECT_EQ(dir.read("m0.ics"), dir.read("m13.ics"));  // both the whole year
        const ReadBack back = read_back(dir, names);
        EXPECT_EQ(back.faults, std::vector<std::string>{});
        ASSERT_EQ(back.documents.size(), names.size());

        const Document& whole = back.documents.at("m0.ics");
        EXPECT_EQ(whole.name, "Chinese calendar " + std::to_string(year));
        EXPECT_TRUE(whole.product.starts_with("-//Moonleaf//Moonleaf 1.")) << whole.product;
        // The lunar table's terms and month starts, in date order.
        std::vector<std::string> want_terms, want_starts, terms, starts;
        int leap_starts = 0;
        for (int month = 1; month <= 12; ++month) {
            const testing::FixtureMonth& entry = fixture.at({year, month});
            const std::string prefix = std::to_string(year) + two_digits(month);
            want_terms.push_back(prefix + two_digits(entry.first_term));
            want_terms.push_back(prefix + two_digits(entry.second_term));
            for (const auto& [day, start] : entry.starts)
                want_starts.push_back(prefix + two_digits(day) + (start.leap ? " leap " : " ") +
                                      std::to_string(start.month));
        }
        for (const Event& e : whole.events) {
            EXPECT_EQ(e.days, 1) << e.uid;
            EXPECT_EQ(e.transp, "TRANSPARENT");
            EXPECT_EQ(e.stamp, "20231114T221320Z");
            if (e.is("-solar-term@")) terms.push_back(e.start);
            if (e.is("-lunar-month@")) {
                const bool leap = e.summary.starts_with("闰");
                EXPECT_EQ(leap, e.summary.find("leap") != std::string::npos) << e.summary;
                leap_starts += leap ? 1 : 0;
                const std::string number = e.summary.substr(e.summary.find(", ") + 2 + (leap ? 5 : 0));
                starts.push_back(e.start + (leap ? " leap " : " ") + std::to_string(std::stoi(number)));
            }
        }
        EXPECT_EQ(terms, want_terms);
        EXPECT_EQ(terms.size(), 24u);
        EXPECT_EQ(starts, want_starts);
        // 2023 repeats its second month; 2033 its eleventh, from 22 December.
        EXPECT_EQ(leap_starts, 1);
        const std::string leap_start = year == 2023 ? "20230322 leap 2" : "20331222 leap 11";
        EXPECT_NE(std::find(starts.begin(), starts.end(), leap_start), starts.end());
        EXPECT_EQ(starts.size(), year == 2023 ? 12u : 13u);
        // The festivals are there, holidays marked.
        std::map<std::string, const Event*> notes;
        for (const Event& e : whole.events)
            if (e.is("-note-")) notes[e.summary] = &e;
        ASSERT_EQ(notes.count("Spring Festival"), 1u);
        EXPECT_EQ(notes["Spring Festival"]->start, year == 2023 ? "20230122" : "20330131");
        EXPECT_EQ(notes["Spring Festival"]->categories, "HOLIDAY");
        ASSERT_EQ(notes.count("Lantern Festival"), 1u);
        EXPECT_EQ(notes["Lantern Festival"]->categories, "-");

        // Each month's document holds the year's events of that month, no more.
        std::size_t in_months = 0;
        for (int month = 1; month <= 12; ++month) {
            const Document& one = back.documents.at("m" + std::to_string(month) + ".ics");
            const std::string prefix = std::to_string(year) + two_digits(month);
            EXPECT_EQ(one.name, "Chinese calendar " + std::string(month_names[static_cast<std::size_t>(month)]) + " " +
                                    std::to_string(year));
            std::vector<std::string> want, got;
            for (const Event& e : whole.events)
                if (e.start.starts_with(prefix)) want.push_back(e.uid + " " + e.summary);
            for (const Event& e : one.events) got.push_back(e.uid + " " + e.summary);
            EXPECT_EQ(got, want) << month;
            in_months += got.size();
        }
        EXPECT_EQ(in_months, whole.events.size());
    }
}

TEST_F(IcalendarRun, ANoteComesBackThroughEscapingAndFolding) {
    // Holds each character that iCalendar text escapes with a backslash here (comma, semicolon and
    // the backslash itself), and is long enough to pass the 75-byte limit. The Chinese characters
    // take three bytes each, so a fold counted carelessly could cut one.
    const std::string text =
        "元宵节, Lantern Festival; 汤圆 \\ tangyuan, with the whole family at grandmother's, "
        "灯笼; riddles";
    TempDir dir;
    // In the note, L01/15 is a lunar month and day, and the star marks a holiday, which comes back
    // as the category checked below.
    const RunResult run = run_moonleaf({"-i", "-8", "-y", "2024", "-m", "2", "-r", "notes.ini"},
                                       pinned_run({{"notes.ini", "L01/15* " + text + "\n"}}));
    ASSERT_EQ(run.status, 0) << run.err;
    dir.write("feb.ics", run.out);
    // Escaped on the wire, cut into several lines.
    EXPECT_NE(run.out.find("SUMMARY:元宵节\\, Lantern Festival\\; 汤圆 \\\\ tangyuan\\,"), std::string::npos)
        << run.out;
    // A line break followed by a space is a fold; its presence proves that the long summary really
    // was split, so that the comparison after parsing tests unfolding.
    EXPECT_NE(run.out.find("\r\n "), std::string::npos);
    const ReadBack back = read_back(dir, {"feb.ics"});
    EXPECT_EQ(back.faults, std::vector<std::string>{});
    const Document& doc = back.documents.at("feb.ics");
    const Event* note = nullptr;
    for (const Event& e : doc.events)
        if (e.is("-note-")) note = &e;
    ASSERT_NE(note, nullptr);
    EXPECT_EQ(note->summary, text);
    EXPECT_EQ(note->start, "20240224");  // lunar 1/15 of the year of the dragon
    EXPECT_EQ(note->categories, "HOLIDAY");
    // With -8 every description ends with the day's pillar, as counted from
    // a known Jia-Zi day.
    for (const Event& e : doc.events) {
        // Searched from the end, because the pillar line comes last and a note's own words may
        // stand before it.
        const std::size_t line = e.description.rfind("Day pillar ");
        ASSERT_NE(line, std::string::npos) << e.summary;
        // "Day pillar " is 11 characters long. The pillar's size is in bytes, six for two Chinese
        // characters, and so is the substring's.
        EXPECT_EQ(e.description.substr(line + 11, e.pillar.size()), e.pillar) << e.start;
        EXPECT_TRUE(e.description.ends_with(")")) << e.description;
    }
    // Start of Spring 2024 is 4 February, 8794 days after 7 January 2000. 8794 mod 60 is 34, which
    // gives stem 34 mod 10 = 4, 戊, and branch 34 mod 12 = 10, 戌, both counted from 0.
    const std::string start_of_spring = "Start of Spring\nDay pillar 戊戌 (Wu-Xu)";
    EXPECT_NE(std::find_if(doc.events.begin(), doc.events.end(),
                           [&](const Event& e) { return e.description == start_of_spring; }),
              doc.events.end());
}

// The lunar dates of every day of the years, from the library's month starts:
// (lunar year, month, leap, day) by date "YYYYMMDD".
struct FixtureDay {
    // The lunar year bears the number of the Gregorian year in which it began, so a January day
    // usually belongs to the year before its own date.
    int lunar_year, month, day;
    bool leap;
};

// Gathers the month starts around the years asked for, then walks each month day by day up to the
// next start. Only days from the first to the last year are kept, and the keys sort by date.
std::map<std::string, FixtureDay> fixture_days(int first, int last) {
    using std::chrono::days;
    using std::chrono::sys_days;
    std::vector<std::pair<sys_days, testing::MonthStart>> starts;
    for (const auto& [key, entry] : testing::lunar_fixture()) {
        // One year more on each side: early January belongs to a month that began in the year
        // before, and the last month needs the start that follows it to know its end.
        if (key.first < first - 1 || key.first > last + 1) continue;
        for (const auto& [day, start] : entry.starts)
            starts.push_back({sys_days{std::chrono::year{key.first} / key.second / day}, start});
    }
    std::map<std::string, FixtureDay> lunar;
    // The days before the first New Year in the gathered range, that of first - 1, belong to lunar
    // year first - 2.
    int lunar_year = first - 2;
    // The last start only closes the month before it, so it gets no days of its own.
    for (std::size_t i = 0; i + 1 < starts.size(); ++i) {
        const auto& [begins, month] = starts[i];
        // The first month, when it is not a leap month, opens a new lunar year. It begins in
        // January or February, so the Gregorian year of that day is the number wanted.
        if (month.month == 1 && !month.leap) lunar_year = static_cast<int>(std::chrono::year_month_day{begins}.year());
        for (sys_days d = begins; d < starts[i + 1].first; d += days{1}) {
            const std::chrono::year_month_day date{d};
            const int year = static_cast<int>(date.year());
            if (year < first || year > last) continue;
            const std::string key = std::to_string(year) + two_digits(static_cast<int>(static_cast<unsigned>(date.month()))) +
                                    two_digits(static_cast<int>(static_cast<unsigned>(date.day())));
            // Days count from 1: the day on which the month begins has difference 0.
            lunar[key] = {lunar_year, month.month, static_cast<int>((d - begins).count()) + 1, month.leap};
        }
    }
    return lunar;
}

// The feed is offered under the name feed.ini, so the run has to name that file with -r. The time
// of the run can be changed to tell DTSTAMP from what must stay fixed.
RunOptions feed_run(const std::string& feed, const char* epoch = "1700000000") {
    RunOptions options = pinned_run({{"feed.ini", feed}});
    options.environment["SOURCE_DATE_EPOCH"] = epoch;
    return options;
}

// 21 years of lunar birthdays in one calendar: every Mid-Autumn on the lunar
// table's day, the ages counted in lunar years (a twelfth-month birthday falls
// in January or February of the next Gregorian year, and leap months lie
// between), and UIDs that stay across runs and across ranges that overlap.
TEST_F(IcalendarRun, ARangeOfLunarBirthdaysWithAgesAndStableUids) {
    const std::string feed = "L08/15 Mid-Autumn with Grandma (1946)\nL12/20 Grandpa (1940)\n";
    TempDir dir;
    // The second run overlaps the first in 2030 to 2045; the third repeats the years of the first
    // at a later run time.
    const struct {
        const char* file;
        const char* years;
        const char* epoch;
    } runs[] = {{"a.ics", "2025-2045", "1700000000"}, {"b.ics", "2030-2050", "1700000000"},
                {"c.ics", "2025-2045", "1800000000"}};
    for (const auto& r : runs) {
        const RunResult run = run_moonleaf({"-i", "-y", r.years, "-m", "0", "-r", "feed.ini"}, feed_run(feed, r.epoch));
        ASSERT_EQ(run.status, 0) << run.err;
        EXPECT_EQ(run.err, "");
        dir.write(r.file, run.out);
    }
    const ReadBack back = read_back(dir, {"a.ics", "b.ics", "c.ics"});
    EXPECT_EQ(back.faults, std::vector<std::string>{});
    const Document& a = back.documents.at("a.ics");
    EXPECT_EQ(a.name, "Chinese calendar 2025-2045");
    const auto lunar = fixture_days(2025, 2045);

    std::vector<std::string> mid_autumns, want_mid_autumns;
    // The map is sorted by date, so the expected days come out in calendar order. The 15th of a
    // leap eighth month is left out: the birthday is kept once, in the regular month.
    for (const auto& [date, day] : lunar)
        if (day.month == 8 && day.day == 15 && !day.leap) want_mid_autumns.push_back(date);
    int grandpa = 0;
    for (const Event& e : a.events) {
        if (!e.is("-note-")) continue;
        const FixtureDay& day = lunar.at(e.start);
        // The age is the lunar year less the birth year in the feed. On 8 February 2034 the lunar
        // year is still 2033, so Grandpa is 2033 - 1940 = 93, where the Gregorian year would make
        // him 94.
        const int age = day.lunar_year - (day.month == 8 ? 1946 : 1940);
        if (day.month == 8) {
            mid_autumns.push_back(e.start);
            EXPECT_EQ(e.summary, "Mid-Autumn with Grandma (" + std::to_string(age) + ")") << e.start;
            // The description opens with the lunar date in Chinese and in pinyin, before the
            // Gregorian one.
            EXPECT_TRUE(e.description.starts_with("八月十五 (Bayue shiwu): ")) << e.description;
        } else {
            ++grandpa;
            EXPECT_EQ(day.month, 12) << e.start;
            EXPECT_EQ(day.day, 20) << e.start;
            EXPECT_EQ(e.summary, "Grandpa (" + std::to_string(age) + ")") << e.start;
        }
    }
    EXPECT_EQ(mid_autumns, want_mid_autumns);
    EXPECT_EQ(mid_autumns.size(), 21u);
    EXPECT_GE(grandpa, 20);
    // The lunar birthday of 2034 (lunar 2033, whose leap month follows the
    // eleventh) is on 8 February 2034, at 93.
    EXPECT_NE(std::find_if(a.events.begin(), a.events.end(),
                           [](const Event& e) { return e.start == "20340208" && e.summary == "Grandpa (93)"; }),
              a.events.end());

    // The same event, the same UID: in a later run, and in a range that overlaps.
    auto by_uid = [](const Document& d, int first, int last) {
        // Keyed by UID with date and summary as the value, so equal maps mean that the same UIDs
        // name the same events. The years are Gregorian and cut both documents to the range they
        // share.
        std::map<std::string, std::string> events;
        for (const Event& e : d.events) {
            const int year = std::stoi(e.start.substr(0, 4));
            if (year >= first && year <= last) events[e.uid] = e.start + " " + e.summary;
        }
        return events;
    };
    EXPECT_EQ(by_uid(a, 2025, 2045), by_uid(back.documents.at("c.ics"), 2025, 2045));
    const auto overlap = by_uid(a, 2030, 2045);
    EXPECT_EQ(overlap, by_uid(back.documents.at("b.ics"), 2030, 2045));
    // Two empty maps would be equal too; the size shows that there was something to compare.
    EXPECT_GT(overlap.size(), 100u);
}

// The alternate calendar of a year: one event a day, with the lunar date the
// table gives it, in Chinese, and its pinyin.
TEST_F(IcalendarRun, ThePerDayFeedOf2033) {
    TempDir dir;
    const RunResult run = run_moonleaf({"-i", "-y", "2033", "-m", "0", "-r", "feed.ini"}, feed_run("ical.events: days\n"));
    ASSERT_EQ(run.status, 0) << run.err;
    dir.write("days.ics", run.out);
    const ReadBack back = read_back(dir, {"days.ics"});
    EXPECT_EQ(back.faults, std::vector<std::string>{});
    const auto lunar = fixture_days(2033, 2033);
    const char* months[] = {"", "正月", "二月", "三月", "四月", "五月", "六月", "七月", "八月", "九月", "十月", "十一月", "十二月"};
    const char* tens[] = {"初", "十", "廿", "三"};
    const char* units[] = {"十", "一", "二", "三", "四", "五", "六", "七", "八", "九"};
    std::set<std::string> seen;
    const Document& doc = back.documents.at("days.ics");
    ASSERT_EQ(doc.events.size(), 365u);
    for (const Event& e : doc.events) {
        ASSERT_TRUE(seen.insert(e.start).second) << e.start;
        const FixtureDay& day = lunar.at(e.start);
        // 初一..初十, 十一..十九, 二十, 廿一..廿九, 三十.
        const std::string name = day.day == 10   ? "初十"
                                 : day.day == 20 ? "二十"
                                 : day.day == 30 ? "三十"
                                                 : std::string(tens[day.day / 10]) + units[day.day % 10];
        EXPECT_EQ(e.summary, std::string(day.leap ? "闰" : "") + months[day.month] + name) << e.start;
        EXPECT_EQ(e.uid, e.start + "-lunar-day@moonleaf");
        EXPECT_FALSE(e.description.empty());
        EXPECT_EQ(e.description.find_first_not_of("abcdefghijklmnopqrstuvwxyzBCDEFGHIJKLMNOPQRSTUVWXYZ' "),
                  std::string::npos)
            << e.description;  // pinyin only
    }
    EXPECT_EQ(lunar.at("20331222").leap, true);
    // The leap eleventh month of 2033 and its pinyin.
    EXPECT_NE(run.out.find("SUMMARY:闰十一月初一\r\nDESCRIPTION:Run shiyiyue chuyi\r\n"), std::string::npos);
    EXPECT_NE(run.out.find("SUMMARY:八月十五\r\nDESCRIPTION:Bayue shiwu\r\n"), std::string::npos);

    // All four kinds, and the 21-year per-day feed stays small.
    const RunResult all = run_moonleaf({"-i", "-y", "2025-2045", "-m", "0", "-r", "festivals.ini", "-r", "feed.ini"},
                                       [] {
                                           RunOptions o = feed_run("ical.events: terms,starts,notes,days\n");
                                           o.files["festivals.ini"] = read_file(MOONLEAF_SOURCE_DIR "/data/festivals-en.ini");
                                           return o;
                                       }());
    ASSERT_EQ(all.status, 0) << all.err;
    EXPECT_LE(all.out.size(), 10u * 1000 * 1000);
}

// What the keys say, and what they refuse.
TEST(IcalendarFeedKeys, KindsAndReminders) {
    RunOptions options = pinned_run({{"feed.ini", "ical.events: terms, bogus\nical.alarm: 3\nL08/15 Moon\n"}});
    const RunResult terms = run_moonleaf({"-i", "-y", "2027", "-m", "9", "-r", "feed.ini"}, options);
    EXPECT_EQ(terms.status, 0);
    EXPECT_EQ(terms.err, "moonleaf: feed.ini:1: ical.events: no such kind of event 'bogus' (terms, starts, notes, days, term-times, "
              "holidays, workdays, phases, almanac)\n");
    EXPECT_EQ(terms.out.find("lunar-month@"), std::string::npos);
    EXPECT_EQ(terms.out.find("SUMMARY:Moon"), std::string::npos);
    EXPECT_NE(terms.out.find("solar-term@"), std::string::npos);
    EXPECT_EQ(terms.out.find("BEGIN:VALARM"), std::string::npos);  // no note, no reminder

    options.files["feed.ini"] = "ical.alarm: 3\nL08/15 Moon\n";
    const RunResult alarm = run_moonleaf({"-i", "-y", "2027", "-m", "9", "-r", "feed.ini"}, options);
    EXPECT_NE(alarm.out.find("SUMMARY:Moon\r\nDESCRIPTION:八月十五 (Bayue shiwu): 15 September 2027\r\n"
                             "TRANSP:TRANSPARENT\r\nBEGIN:VALARM\r\nACTION:DISPLAY\r\nDESCRIPTION:Moon\r\n"
                             "TRIGGER:-P3D\r\nEND:VALARM\r\nEND:VEVENT\r\n"),
              std::string::npos)
        << alarm.out;
    EXPECT_EQ(alarm.out.find("BEGIN:VALARM"), alarm.out.rfind("BEGIN:VALARM"));  // the note's only

    options.files["feed.ini"] = "ical.alarm: 400\nical.events: nothing\n";
    const RunResult refused = run_moonleaf({"-i", "-y", "2027", "-m", "9", "-r", "feed.ini"}, options);
    EXPECT_EQ(refused.err,
              "moonleaf: feed.ini:1: ical.alarm must be 1 to 366; keeping 0\n"
              "moonleaf: feed.ini:2: ical.events: no such kind of event 'nothing' (terms, starts, notes, days, term-times, "
              "holidays, workdays, phases, almanac)\n");
    EXPECT_EQ(ical_events_of(refused.out), ical_events_of(run_moonleaf({"-i", "-y", "2027", "-m", "9"}, pinned_run()).out));
}

// The content lines of a document, each on one line again.
std::string unfolded(std::string text) {
    for (std::size_t at; (at = text.find("\r\n ")) != std::string::npos;) text.erase(at, 3);
    return text;
}

// Removes each DTSTAMP line together with its line end, so that runs made at different times can
// be compared. The search starts afresh after each removal and ends when none is left.
std::string without_stamps(std::string text) {
    for (std::size_t at; (at = text.find("DTSTAMP:")) != std::string::npos;)
        text.erase(at, text.find("\r\n", at) + 2 - at);
    return text;
}

TEST(IcalendarRunTime, UidsStayAndDtstampIsTheRunsTime) {
    const std::vector<std::string> args = {
        "-i", "-y", "2033", "-m", "0", "-r", MOONLEAF_SOURCE_DIR "/data/festivals-en.ini"};
    RunOptions later = pinned_run();
    later.environment["SOURCE_DATE_EPOCH"] = "1800000000";
    const RunResult first = run_moonleaf(args, pinned_run());
    const RunResult second = run_moonleaf(args, later);
    ASSERT_EQ(first.status, 0);
    ASSERT_EQ(second.status, 0);
    EXPECT_NE(first.out, second.out);
    EXPECT_EQ(without_stamps(ical_events_of(first.out)), without_stamps(ical_events_of(second.out)));  // UIDs and all the rest
    // The calendar says when it was made, by the same clock.
    EXPECT_NE(unfolded(first.out).find("\\nMade 2023-11-14 by Moonleaf "), std::string::npos);
    EXPECT_NE(unfolded(second.out).find("\\nMade 2027-01-15 by Moonleaf "), std::string::npos);
    EXPECT_NE(first.out.find("\r\nDTSTAMP:20231114T221320Z\r\n"), std::string::npos);
    EXPECT_NE(second.out.find("\r\nDTSTAMP:20270115T080000Z\r\n"), std::string::npos);

    // Without the variable, the clock.
    const std::time_t before = std::time(nullptr);
    const RunResult now = run_moonleaf({"-i", "-y", "2033", "-m", "1"});
    const std::time_t after = std::time(nullptr);
    ASSERT_EQ(now.status, 0);
    const std::size_t at = now.out.find("DTSTAMP:");
    ASSERT_NE(at, std::string::npos);
    const std::string stamp = now.out.substr(at + 8, 16);
    std::tm parts{};
    ASSERT_NE(strptime(stamp.c_str(), "%Y%m%dT%H%M%SZ", &parts), nullptr) << stamp;
    const std::time_t stamped = timegm(&parts);
    EXPECT_GE(stamped, before);
    EXPECT_LE(stamped, after);

    // Empty counts as unset: the clock again.
    RunOptions empty;
    empty.environment["SOURCE_DATE_EPOCH"] = "";
    const RunResult unset = run_moonleaf({"-i", "-y", "2033", "-m", "1"}, empty);
    ASSERT_EQ(unset.status, 0) << unset.err;
    EXPECT_EQ(unset.err, "");
    EXPECT_EQ(without_stamps(unset.out), without_stamps(now.out));

    // A bad value ends the run before -o opens the file: an earlier calendar
    // of that name is left as it was.
    TempDir dir;
    dir.write("c.ics", "an earlier calendar\n");
    RunOptions broken;
    broken.working_directory = dir.path().string();
    broken.environment["SOURCE_DATE_EPOCH"] = "yesterday";
    const RunResult refused = run_moonleaf({"-i", "-y", "2033", "-m", "1", "-o", "c.ics"}, broken);
    EXPECT_EQ(refused.status, 1);
    EXPECT_EQ(refused.out, "");
    EXPECT_EQ(refused.err, "moonleaf: SOURCE_DATE_EPOCH is not a number of seconds.\n");
    EXPECT_EQ(dir.read("c.ics"), "an earlier calendar\n");
}

TEST(IcalendarRunTime, ModeLetterAndWriteFailures) {
    const RunResult by_mode =
        run_moonleaf({"-y", "2033", "-m", "3", "-r", "mode.ini"}, pinned_run({{"mode.ini", "Mode: I\n"}}));
    ASSERT_EQ(by_mode.status, 0) << by_mode.err;
    EXPECT_TRUE(by_mode.out.starts_with("BEGIN:VCALENDAR\r\n"));
    EXPECT_TRUE(by_mode.out.ends_with("END:VCALENDAR\r\n"));

    const RunResult full = run_moonleaf({"-i", "-y", "2033", "-m", "0", "-o", "/dev/full"}, pinned_run());
    EXPECT_EQ(full.status, 1);
    EXPECT_EQ(full.err, "moonleaf: cannot write /dev/full: No space left on device\n");

    // -o writes the same document as standard output.
    TempDir dir;
    RunOptions in_dir = pinned_run();
    in_dir.working_directory = dir.path().string();
    const RunResult to_file = run_moonleaf({"-i", "-y", "2033", "-m", "3", "-o", "c.ics"}, in_dir);
    ASSERT_EQ(to_file.status, 0) << to_file.err;
    EXPECT_EQ(to_file.out, "");
    EXPECT_EQ(dir.read("c.ics"), run_moonleaf({"-i", "-y", "2033", "-m", "3"}, pinned_run()).out);
}

// An iCalendar file and pages (or a desk calendar) are two outputs: asked for
// together, by options in either order or by a "Mode:" key of a -r file and
// an option, the run is refused before -o creates anything. A text mode asked
// after both overrides them, and moonleaf.ini's mode is a default that any
// option overrides.
TEST(IcalendarConflicts, PagesOrADeskWithIcalendarAreRefused) {
    const std::string refusal = "moonleaf: -i writes an iCalendar file; it does not go with -p, -l, -P or -d\n";
    const std::vector<std::vector<std::string>> refused = {
        {"-i", "-p"}, {"-p", "-i"}, {"-i", "-l"}, {"-l", "-i"}, {"-i", "-P"}, {"-P", "-i"},
        {"-i", "-d", "0"}, {"-d", "0", "-i"}, {"-i", "-d", "3"}, {"-d", "1", "-i"},
        {"-i", "-p", "-m", "13"}, {"-pi"},
        {"-r", "feed.ini", "-p"}, {"-p", "-r", "feed.ini"}, {"-r", "feed.ini", "-d", "2"},
        {"-i", "-r", "pages.ini"}, {"-r", "pages.ini", "-i"}, {"-r", "pdf.ini", "-i"},
    };
    const std::map<std::string, std::string> keys = {
        {"feed.ini", "Mode: I\n"}, {"pages.ini", "Mode: P\n"}, {"pdf.ini", "Mode: F\n"}};
    for (std::vector<std::string> arguments : refused) {
        std::string words;
        for (const std::string& word : arguments) words += word + " ";
        SCOPED_TRACE(words);
        TempDir dir;
        RunOptions in_dir = pinned_run(keys);
        in_dir.working_directory = dir.path().string();
        for (const auto& [name, text] : keys) dir.write(name, text);
        arguments.insert(arguments.end(), {"-y", "2027", "-o", "cal.ics"});
        const RunResult run = run_moonleaf(arguments, in_dir);
        EXPECT_EQ(run.status, 1);
        EXPECT_EQ(run.out, "");
        EXPECT_EQ(run.err, refusal);
        EXPECT_FALSE(std::filesystem::exists(dir.path() / "cal.ics"));
        EXPECT_EQ(std::distance(std::filesystem::directory_iterator(dir.path()), {}), 3);  // the keys' files alone
    }

    const struct {
        std::vector<std::string> arguments;
        bool startup_file;  // startup.ini as moonleaf.ini
        const char* begins;
    } go_on[] = {
        {{"-i", "-p", "-a", "-m", "1"}, false, "\n\n                            January 2027\n"},
        {{"-i", "-a", "-d", "0"}, false, "%!PS"},
        {{"-i"}, true, "BEGIN:VCALENDAR\r\n"},       // moonleaf.ini: Mode: P
        {{"-d", "0"}, true, "%!PS"},                   // moonleaf.ini: Mode: I
    };
    for (const auto& c : go_on) {
        SCOPED_TRACE(c.arguments.front() + " " + c.begins);
        RunOptions options = pinned_run();
        if (c.startup_file) options.files["moonleaf.ini"] = c.arguments.front() == "-i" ? "Mode: P\n" : "Mode: I\n";
        std::vector<std::string> arguments = c.arguments;
        arguments.insert(arguments.end(), {"-y", "2027"});
        const RunResult run = run_moonleaf(arguments, options);
        EXPECT_EQ(run.status, 0) << run.err;
        EXPECT_TRUE(run.out.starts_with(c.begins)) << run.out.substr(0, 80);
    }
}

// A family note on the festival's day is an event of its own beside the
// festival's, which keeps its holiday.
TEST_F(IcalendarRun, FamilyNoteAndFestivalAreTwoEvents) {
    const std::string festivals = MOONLEAF_SOURCE_DIR "/data/festivals-en.ini";
    const RunResult run = run_moonleaf({"-i", "-y", "2027", "-m", "9", "-r", festivals, "-r", "family.ini"},
                                       pinned_run({{"family.ini", "L08/15 Auntie Lan (born on Mid-Autumn)\n"}}));
    ASSERT_EQ(run.status, 0) << run.err;
    TempDir dir;
    dir.write("sep.ics", run.out);
    const ReadBack back = read_back(dir, {"sep.ics"});
    EXPECT_EQ(back.faults, std::vector<std::string>{});
    std::map<std::string, Event> notes;
    for (const Event& e : back.documents.at("sep.ics").events)
        if (e.start == "20270915" && e.is("note")) notes[e.summary] = e;
    ASSERT_EQ(notes.size(), 2u);
    EXPECT_EQ(notes.at("Mid-Autumn Festival").categories, "HOLIDAY");
    EXPECT_EQ(notes.at("Auntie Lan (born on Mid-Autumn)").categories, "-");
    EXPECT_NE(notes.at("Mid-Autumn Festival").uid, notes.at("Auntie Lan (born on Mid-Autumn)").uid);
}

// The reminder of a file's "ical.alarm:" rings for that file's notes, and
// for no festival or holiday of the shipped files beside it, in whichever
// order the files come and wherever in the file the key stands; the key in
// moonleaf.ini is the default of every file without one. A note that two
// files give rings as early as either asks.
TEST_F(IcalendarRun, AFilesAlarmRingsForItsOwnNotes) {
    const std::string festivals = MOONLEAF_SOURCE_DIR "/data/festivals-en.ini";
    const std::string holidays = MOONLEAF_SOURCE_DIR "/data/holidays-cn-en.ini";
    const std::string family_notes =
        "L08/15 Grandma's birthday (1946)\n09/15 Dentist 9:30\n09/15 Pick up Mum 18:00\n09/16*\n";
    // The family's events of 2026, by date and summary.
    const std::set<std::string> family_events = {"20260925 Grandma's birthday (80)", "20260915 Dentist 9:30",
                                                 "20260915 Pick up Mum 18:00", "20260916 Holiday"};
    const struct {
        const char* name;
        std::string startup;  // moonleaf.ini; empty: none
        std::string family;
        std::vector<std::string> order;  // the -r files; "family" for family.ini
        const char* family_trigger;      // "-" for none
        const char* others_trigger;
    } cases[] = {
        {"family last", "", "ical.alarm: 2\n" + family_notes, {festivals, holidays, "family"}, "-P2D", "-"},
        {"family first", "", "ical.alarm: 2\n" + family_notes, {"family", festivals, holidays}, "-P2D", "-"},
        {"the key after the notes", "", family_notes + "ical.alarm: 2\n", {festivals, "family", holidays}, "-P2D", "-"},
        {"the file's last key", "", "ical.alarm: 5\n" + family_notes + "ical.alarm: 2\n", {festivals, "family"},
         "-P2D", "-"},
        {"a default and the family's own", "ical.alarm: 1\n", "ical.alarm: 2\n" + family_notes,
         {festivals, holidays, "family"}, "-P2D", "-P1D"},
        {"the default alone", "ical.alarm: 1\n", family_notes, {festivals, holidays, "family"}, "-P1D", "-P1D"},
        {"no key", "", family_notes, {festivals, holidays, "family"}, "-", "-"},
    };
    constexpr const char* alarms_script = R"(
import sys, icalendar
calendar = icalendar.Calendar.from_ical(open(sys.argv[1], 'rb').read())
for event in calendar.walk('VEVENT'):
    if '-note-' not in str(event['UID']):
        if event.walk('VALARM'):
            print('fault', event['UID'], 'an alarm on an event of no note')
        continue
    alarms = event.walk('VALARM')
    trigger = alarms[0]['TRIGGER'].to_ical().decode() if alarms else '-'
    if len(alarms) > 1:
        print('fault', event['UID'], 'two alarms')
    print(event['DTSTART'].dt.strftime('%Y%m%d'), trigger, str(event['SUMMARY']).encode().hex())
)";
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        TempDir dir;
        RunOptions options = pinned_run({{"family.ini", c.family}});
        if (!c.startup.empty()) options.files["moonleaf.ini"] = c.startup;
        options.working_directory = dir.path().string();
        std::vector<std::string> arguments = {"-i", "-y", "2026", "-m", "0", "-o", "2026.ics"};
        for (const std::string& file : c.order) arguments.insert(arguments.end(), {"-r", file == "family" ? "family.ini" : file});
        const RunResult run = run_moonleaf(arguments, options);
        ASSERT_EQ(run.status, 0) << run.err;
        const RunResult read = run_command({system_python, "-c", alarms_script, "2026.ics"}, "", dir.path().string());
        ASSERT_EQ(read.status, 0) << read.err;
        std::istringstream lines(read.out);
        std::set<std::string> family_seen;
        int others = 0;
        for (std::string start, trigger, summary; lines >> start >> trigger >> summary;) {
            ASSERT_NE(start, "fault") << read.out;
            const std::string event = start + " " + from_hex(summary);
            const bool family = family_events.contains(event);
            if (family) family_seen.insert(event);
            others += family ? 0 : 1;
            EXPECT_EQ(trigger, family ? c.family_trigger : c.others_trigger) << event;
        }
        EXPECT_EQ(family_seen, family_events);
        EXPECT_GE(others, 10);  // the festivals of 2026, and the holidays
    }

    // The same text from the family and the festivals is one note, the
    // festival's holiday, with the family's reminder.
    const RunResult shared = run_moonleaf(
        {"-i", "-y", "2026", "-m", "2", "-r", festivals, "-r", "family.ini"},
        pinned_run({{"family.ini", "ical.alarm: 3\nL01/01 Spring Festival\n"}}));
    ASSERT_EQ(shared.status, 0) << shared.err;
    EXPECT_NE(shared.out.find("SUMMARY:Spring Festival\r\nDESCRIPTION:正月初一 (Zhengyue chuyi): 17 February 2026\r\n"
                              "CATEGORIES:HOLIDAY\r\nTRANSP:TRANSPARENT\r\nBEGIN:VALARM\r\n"
                              "ACTION:DISPLAY\r\nDESCRIPTION:Spring Festival\r\nTRIGGER:-P3D\r\n"),
              std::string::npos)
        << shared.out;
    EXPECT_EQ(shared.out.find("BEGIN:VALARM"), shared.out.rfind("BEGIN:VALARM"));
}

}  // namespace
}  // namespace moonleaf
