// Notes of one year ("2026/06/13 Wedding") and official working days ("!"),
// as a user runs them: shown only in their year, in every mode; and China's
// holiday arrangement of 2026 on the February page, in the text calendar
// and in iCalendar, where the Saturdays worked instead stay plain.
#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <sstream>
#include <string>
#include <vector>

#include "pcl_reader.h"
#include "support/ghostscript.h"
#include "support/run_program.h"

namespace moonleaf {
namespace {

using testing::ical_events_of;
using testing::run_moonleaf;
using testing::RunOptions;
using testing::RunResult;

const std::string holidays_cn = MOONLEAF_SOURCE_DIR "/data/holidays-cn-en.ini";  // in English, for the printers
const std::string holidays_cn_zh = MOONLEAF_SOURCE_DIR "/data/holidays-cn.ini";

RunOptions with_family() {
    RunOptions options;
    options.files["family.ini"] = "2026/06/13 Wedding of Lan and Wei\n2027/02/28! Make-up day\n";
    options.environment["SOURCE_DATE_EPOCH"] = "1700000000";
    return options;
}

std::size_t count(const std::string& text, const std::string& part) {
    std::size_t n = 0;
    for (std::size_t at = text.find(part); at != std::string::npos; at = text.find(part, at + 1)) ++n;
    return n;
}

// The days that the official days off of an iCalendar document last, each
// event from its DTSTART to its DTEND.
int days_off(const std::string& ics) {
    int days = 0;
    for (std::size_t at = 0; (at = ics.find("BEGIN:VEVENT\r\n", at)) != std::string::npos; ++at) {
        const std::string event = ics.substr(at, ics.find("END:VEVENT\r\n", at) - at);
        if (event.find("X-APPLE-SPECIAL-DAY:WORK-HOLIDAY\r\n") == std::string::npos) continue;
        const auto date = [&event](const char* name) {
            const std::string digits = event.substr(event.find(name) + std::string(name).size(), 8);
            return std::chrono::sys_days{std::chrono::year{std::stoi(digits.substr(0, 4))} /
                                         std::stoi(digits.substr(4, 2)) / std::stoi(digits.substr(6, 2))};
        };
        days += static_cast<int>((date("DTEND;VALUE=DATE:") - date("DTSTART;VALUE=DATE:")).count());
    }
    return days;
}

TEST(OneYearNotes, ShownInTheirYearOnly) {
    const struct {
        std::vector<std::string> mode;
        const char* seen;  // how the note shows
    } modes[] = {
        {{"-u"}, "Wedding of Lan and Wei"},
        {{"-a"}, "Wedding of Lan and Wei"},
        {{"-p"}, "(Wedding of Lan and Wei)"},
        {{"-l"}, "Wedding of Lan and Wei"},
        {{"-i"}, "SUMMARY:Wedding of Lan and Wei"},
    };
    for (const auto& m : modes) {
        SCOPED_TRACE(m.mode[0]);
        std::vector<std::string> in_2026 = m.mode, in_2027 = m.mode, plain_2027 = m.mode;
        in_2026.insert(in_2026.end(), {"-y", "2026", "-m", "6", "-r", "family.ini"});
        in_2027.insert(in_2027.end(), {"-y", "2027", "-m", "6", "-r", "family.ini"});
        plain_2027.insert(plain_2027.end(), {"-y", "2027", "-m", "6"});
        const RunResult shown = run_moonleaf(in_2026, with_family());
        ASSERT_EQ(shown.status, 0) << shown.err;
        EXPECT_EQ(shown.err, "");
        EXPECT_EQ(count(shown.out, m.seen), 1u);
        // The next year prints as if there were no such note.
        const RunResult next = run_moonleaf(in_2027, with_family());
        EXPECT_EQ(next.err, "");
        EXPECT_EQ(ical_events_of(next.out), ical_events_of(run_moonleaf(plain_2027, with_family()).out));
    }
    // A range holds the note once, in its year.
    const RunResult range = run_moonleaf({"-i", "-y", "2025-2030", "-m", "0", "-r", "family.ini"}, with_family());
    ASSERT_EQ(range.status, 0);
    EXPECT_EQ(count(range.out, "SUMMARY:Wedding of Lan and Wei"), 1u);
    EXPECT_NE(range.out.find("DTSTART;VALUE=DATE:20260613\r\nDTEND;VALUE=DATE:20260614\r\nSUMMARY:Wedding"),
              std::string::npos);
    EXPECT_NE(range.out.find("SUMMARY:Make-up day\r\nDESCRIPTION:正月廿三 (Zhengyue niansan)\r\nCATEGORIES:WORKDAY\r\n"),
              std::string::npos);
}

// What a PostScript month page draws a day number as: "S" plain, "O"
// outlined, "R" red. The small months come first on the page, so the last drawing of
// a number is the grid's.
char number_look(const std::string& page, int day) {
    const std::string drawn = "m (" + std::to_string(day) + ")";
    const std::size_t at = page.rfind(drawn);
    return at == std::string::npos ? '?' : page[at + drawn.size()];
}

TEST(WorkingDays, The2026ArrangementOnTheFebruaryPage) {
    const RunResult plain = run_moonleaf({"-p", "-y", "2026", "-m", "2"});
    const RunResult arranged = run_moonleaf({"-p", "-y", "2026", "-m", "2", "-r", holidays_cn});
    ASSERT_EQ(arranged.status, 0);
    // Saturday 14 and 28 February are worked for the Spring Festival week,
    // 15 to 23 February, which is off; other weekends stay outlined.
    const struct {
        int day;
        char without, with;
    } days[] = {{7, 'O', 'O'},  {13, 'S', 'S'}, {14, 'O', 'S'}, {15, 'O', 'O'}, {16, 'S', 'O'},
                {20, 'S', 'O'}, {21, 'O', 'O'}, {23, 'S', 'O'}, {24, 'S', 'S'}, {28, 'O', 'S'}};
    for (const auto& d : days) {
        EXPECT_EQ(number_look(plain.out, d.day), d.without) << d.day;
        EXPECT_EQ(number_look(arranged.out, d.day), d.with) << d.day;
    }
    // The note wraps onto the cell's next line, whole.
    EXPECT_EQ(count(arranged.out, "(Working day \\(Spring)S"), 2u);
    EXPECT_EQ(count(arranged.out, "(Festival\\))S"), 2u);
    // In red the worked Saturday stays black, as ordinary days are.
    RunOptions red;
    red.files["red.ini"] = "Colour: red\n";
    const RunResult in_red = run_moonleaf({"-p", "-y", "2026", "-m", "2", "-r", "red.ini", "-r", holidays_cn}, red);
    EXPECT_EQ(number_look(in_red.out, 7), 'R');
    EXPECT_EQ(number_look(in_red.out, 14), 'S');
    EXPECT_EQ(number_look(in_red.out, 15), 'R');
    EXPECT_EQ(number_look(in_red.out, 28), 'S');

    // Ghostscript extracts the text drawn plain, not the outlines: the 14th
    // shows only once it is a working day.
    if (testing::ghostscript_available()) {
        auto tokens = [](const std::string& text) {
            std::istringstream words(text);
            std::vector<std::string> all;
            for (std::string w; words >> w;) all.push_back(w);
            return all;
        };
        const auto before = testing::extract_postscript_text(plain.out);
        const auto after = testing::extract_postscript_text(arranged.out);
        EXPECT_TRUE(after.run.clean()) << after.run.messages;
        const auto t_before = tokens(before.text), t_after = tokens(after.text);
        EXPECT_EQ(std::count(t_before.begin(), t_before.end(), "14"), 0);
        EXPECT_EQ(std::count(t_after.begin(), t_after.end(), "14"), 1);
        EXPECT_NE(after.text.find("Working day"), std::string::npos) << after.text;
        EXPECT_NE(after.text.find("(Spring"), std::string::npos) << after.text;
    }

    // The PCL page: the same notes under the same days, every byte readable.
    const testing::PclDocument pcl =
        testing::read_pcl(run_moonleaf({"-l", "-y", "2026", "-m", "2", "-r", holidays_cn}).out, {.paint = false});
    ASSERT_TRUE(pcl.ok()) << pcl.error;
    ASSERT_EQ(pcl.page_count(), 1u);
    std::vector<std::string> texts;
    for (const testing::PclText& t : pcl.pages[0].texts) texts.push_back(t.text);
    // The small months come first; the grid's number is the last one.
    for (const char* day : {"14", "28"}) {
        const auto last = std::find(texts.rbegin(), texts.rend(), day);
        ASSERT_NE(last, texts.rend()) << day;
        const auto number = last.base() - 1;
        ASSERT_GT(texts.end() - number, 2);
        EXPECT_EQ(number[1], "Working day (Spring") << day;
        EXPECT_EQ(number[2], "Festival)") << day;
    }
}

TEST(WorkingDays, MarkedInTheTextCalendarAndInICalendar) {
    const RunResult text = run_moonleaf({"-a", "-y", "2026", "-m", "2", "-r", holidays_cn});
    ASSERT_EQ(text.status, 0);
    EXPECT_EQ(text.err, "");
    // In the grid the mark follows the number: "!" worked, "*" off.
    EXPECT_NE(text.out.find("13 [26]   14![27]"), std::string::npos) << text.out;
    EXPECT_NE(text.out.find("15*[28]   16*[29]"), std::string::npos) << text.out;
    EXPECT_NE(text.out.find("27 [11]   28![12]"), std::string::npos) << text.out;
    // Under it, the notes with their marks, and what the arrangement makes the day.
    EXPECT_NE(text.out.find("14 Sat  L12/27   Working day (Spring Festival) ! [work]\n"), std::string::npos);
    const RunResult utf8 = run_moonleaf({"-u", "-y", "2026", "-m", "2", "-r", holidays_cn_zh});
    EXPECT_NE(utf8.out.find("28 Sat  正月十二      春节调休上班 ! 班\n"), std::string::npos) << utf8.out;

    // The agenda too.
    const RunResult agenda = run_moonleaf({"-n", "30", "-y", "2026", "-m", "2", "-r", holidays_cn});
    EXPECT_NE(agenda.out.find("2026-02-14 Sat  L12/27   Working day (Spring Festival) ! [work]\n"), std::string::npos)
        << agenda.out;
    EXPECT_NE(agenda.out.find("2026-02-28 Sat  L01/12   Working day (Spring Festival) ! [work]\n"), std::string::npos);
    EXPECT_NE(agenda.out.find("2026-02-15 Sun  L12/28   Spring Festival * [off]\n"), std::string::npos);

    RunOptions pinned;
    pinned.environment["SOURCE_DATE_EPOCH"] = "1700000000";
    const RunResult ics = run_moonleaf({"-i", "-y", "2026", "-m", "0", "-r", holidays_cn_zh}, pinned);
    ASSERT_EQ(ics.status, 0);
    // 2026 has six working weekend days and 33 days off, of seven holidays
    // (each one event over its days).
    EXPECT_EQ(count(ics.out, "\r\nCATEGORIES:WORKDAY\r\n"), 6u);
    EXPECT_EQ(count(ics.out, "\r\nCATEGORIES:HOLIDAY\r\n"), 7u);
    EXPECT_EQ(days_off(ics.out), 33);
    EXPECT_NE(ics.out.find("DTSTART;VALUE=DATE:20260214\r\nDTEND;VALUE=DATE:20260215\r\n"
                           "SUMMARY:春节调休上班 (班)\r\n"
                           "DESCRIPTION:十二月廿七 (Shi'eryue nianqi)\r\nCATEGORIES:WORKDAY\r\n"
                           "X-APPLE-SPECIAL-DAY:ALTERNATE-WORKDAY\r\n"),
              std::string::npos);
    // Years without an arrangement in the file get the law's 13 days off
    // from it, and no working day.
    const RunResult by_law = run_moonleaf({"-i", "-y", "2030", "-m", "0", "-r", holidays_cn_zh}, pinned);
    EXPECT_EQ(count(by_law.out, "\r\nCATEGORIES:WORKDAY\r\n"), 0u);
    EXPECT_EQ(days_off(by_law.out), 13);
}

// The ISO form of a date of one year, "2026-06-13", is that day of that year;
// "06-13" without a year stays the weekday rule, the last Wednesday of June.
TEST(OneYearNotes, IsoDatesAndTheWeekdayRuleBesideThem) {
    RunOptions options;
    options.files["iso.ini"] = "2026-06-13 Birthday\n06-13 Last Wednesday\n";
    const RunResult in_2026 = run_moonleaf({"-a", "-y", "2026", "-m", "6", "-r", "iso.ini"}, options);
    ASSERT_EQ(in_2026.status, 0);
    EXPECT_EQ(in_2026.err, "");
    EXPECT_NE(in_2026.out.find("13 Sat  L04/28   Birthday\n"), std::string::npos) << in_2026.out;
    EXPECT_NE(in_2026.out.find("24 Wed  L05/10   Last Wednesday\n"), std::string::npos) << in_2026.out;
    const RunResult in_2027 = run_moonleaf({"-a", "-y", "2027", "-m", "6", "-r", "iso.ini"}, options);
    EXPECT_EQ(in_2027.err, "");
    EXPECT_EQ(count(in_2027.out, "Birthday"), 0u);
    EXPECT_NE(in_2027.out.find("30 Wed  L05/26   Last Wednesday\n"), std::string::npos) << in_2027.out;
}

// An official working day stays one when a festival of another file marks
// the same day a holiday: New Year's Eve fell on the working Saturdays 28
// January 2006 and 17 February 2007. Its note stays, as a plain note; the
// page draws the number plain, the text calendar marks "!", no line ends in
// " *", and no event of the day is a HOLIDAY.
TEST(WorkingDays, WinOverAFestivalsHoliday) {
    const std::string festivals = MOONLEAF_SOURCE_DIR "/data/festivals-en.ini";
    const struct {
        const char* year;
        const char* month;
        int day;
        const char* grid;    // the day in the ASCII grid
        const char* listed;  // the festival's line under it
        const char* date;    // the iCalendar date
    } cases[] = {
        {"2006", "1", 28, "28![29]", "28 Sat  L12/29   New Year's Eve\n", "20060128"},
        {"2007", "2", 17, "17![30]", "17 Sat  L12/30   New Year's Eve\n", "20070217"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.date);
        for (const auto& files : {std::vector<std::string>{"-r", festivals, "-r", holidays_cn},
                                  std::vector<std::string>{"-r", holidays_cn, "-r", festivals}}) {
            const auto run = [&](std::vector<std::string> arguments) {
                arguments.insert(arguments.end(), {"-y", c.year, "-m", c.month});
                arguments.insert(arguments.end(), files.begin(), files.end());
                RunOptions pinned;
                pinned.environment["SOURCE_DATE_EPOCH"] = "1700000000";
                const RunResult result = run_moonleaf(arguments, pinned);
                EXPECT_EQ(result.status, 0) << result.err;
                return result.out;
            };
            const std::string text = run({"-a"});
            EXPECT_NE(text.find(c.grid), std::string::npos) << text;
            EXPECT_NE(text.find(c.listed), std::string::npos) << text;
            EXPECT_NE(text.find("Working day (Spring Festival) ! [work]\n"), std::string::npos) << text;
            const std::string agenda = run({"-n", "31"});
            EXPECT_NE(agenda.find(std::string(c.date).substr(0, 4) + "-" + std::string(c.date).substr(4, 2) + "-" +
                                  std::string(c.date).substr(6, 2) + " Sat  L12/"),
                      std::string::npos);
            EXPECT_EQ(count(agenda, "New Year's Eve *"), 0u) << agenda;
            EXPECT_EQ(number_look(run({"-p"}), c.day), 'S');
            // The day's events: the lunar month's start or term aside, its
            // notes, one WORKDAY and no HOLIDAY.
            const std::string ics = run({"-i"});
            std::size_t workdays = 0, holidays = 0, notes = 0;
            const std::string start = std::string("DTSTART;VALUE=DATE:") + c.date + "\r\n";
            for (std::size_t at = ics.find(start); at != std::string::npos; at = ics.find(start, at + 1)) {
                const std::size_t begin = ics.rfind("BEGIN:VEVENT", at);
                const std::string event = ics.substr(begin, ics.find("END:VEVENT", at) - begin);
                if (event.find("-note-") == std::string::npos) continue;
                ++notes;
                workdays += count(event, "CATEGORIES:WORKDAY\r\n");
                holidays += count(event, "HOLIDAY");
            }
            EXPECT_EQ(notes, 2u);
            EXPECT_EQ(workdays, 1u);
            EXPECT_EQ(holidays, 0u);
        }
    }
}

}  // namespace
}  // namespace moonleaf
