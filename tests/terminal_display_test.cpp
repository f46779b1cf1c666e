// The text calendars on a real terminal (a tmux pane): where the day numbers
// stand on screen in the ASCII and the two UTF-8 calendars, today's cell in
// reverse video there but not through a pipe, and no PDF or PCL poured on it.
#include <gtest/gtest.h>

#include <array>
#include <chrono>
#include <ctime>
#include <string>
#include <vector>

#include "calendar/gregorian.h"
#include "calendar/solar_terms.h"
#include "support/tmux_screen.h"
#include "text_output_capture.h"

namespace moonleaf {
namespace {

using testing::ScreenPosition;
using testing::TmuxScreen;

std::string moonleaf_command(const std::string& options) { return std::string(MOONLEAF_BINARY) + " " + options; }

// The solar terms as the UTF-8 calendars name them; term 1 is the start of
// spring.
const std::array<const char*, 25> simplified_terms = {
    "",     "立春", "雨水", "惊蛰", "春分", "清明", "谷雨", "立夏", "小满", "芒种", "夏至", "小暑", "大暑",
    "立秋", "处暑", "白露", "秋分", "寒露", "霜降", "立冬", "小雪", "大雪", "冬至", "小寒", "大寒"};
const std::array<const char*, 25> traditional_terms = {
    "",     "立春", "雨水", "驚蟄", "春分", "清明", "穀雨", "立夏", "小滿", "芒種", "夏至", "小暑", "大暑",
    "立秋", "處暑", "白露", "秋分", "寒露", "霜降", "立冬", "小雪", "大雪", "冬至", "小寒", "大寒"};

#define REQUIRE_TMUX() \
    if (!testing::tmux_available()) GTEST_SKIP() << "tmux is not installed"

// Each Chinese character takes two columns on the screen, so the day numbers
// of the UTF-8 calendars stand where the ASCII ones do, as in GB on a GB
// terminal.
TEST(TerminalDisplay, DayNumbersStandInTheAsciiColumns) {
    REQUIRE_TMUX();
    // The third and fourth weeks of May 2000, Sunday to Saturday (the solar
    // term 小满 on the 21st), and the same with Ba Zi, whose cells hold a stem
    // and a branch.
    const std::vector<std::string> days = {"14 ", "15 ", "16 ", "17 ", "18 ", "19 ", "20 ",
                                           "21 ", "22 ", "23 ", "24 ", "25 ", "26 ", "27 "};
    for (const char* bazi : {"", " -8"}) {
        std::vector<ScreenPosition> ascii;
        {
            TmuxScreen screen(moonleaf_command(std::string("-a -y 2000 -m 5") + bazi));
            ASSERT_TRUE(screen.ready());
            for (const std::string& day : days) ascii.push_back(screen.find(day));
        }
        // A cell is ten columns; the search stops just past the day's "dd ".
        for (std::size_t i = 0; i < days.size(); ++i)
            EXPECT_EQ(ascii[i].column, static_cast<int>(10 * (i % 7) + 3)) << days[i];
        const struct {
            const char* option;
            const char* term;
        } forms[] = {{"-u", "小满"}, {"-t", "小滿"}};
        for (const auto& [option, term] : forms) {
            TmuxScreen screen(moonleaf_command(std::string(option) + " -y 2000 -m 5" + bazi));
            ASSERT_TRUE(screen.ready());
            if (*bazi == '\0') {
                ASSERT_NE(screen.text().find(term), std::string::npos) << screen.text();
            }
            for (std::size_t i = 0; i < days.size(); ++i) {
                const ScreenPosition p = screen.find(days[i]);
                EXPECT_EQ(p.column, ascii[i].column) << option << bazi << " day " << days[i];
                EXPECT_EQ(p.line, ascii[i].line) << option << bazi << " day " << days[i];
            }
        }
    }
}

// In a Chinese locale the heads are Chinese and the grid stays where it is:
// each weekday at the start of its ten columns, each day number in the ASCII
// column.
TEST(TerminalDisplay, ChineseHeadsKeepTheColumns) {
    REQUIRE_TMUX();
    std::vector<ScreenPosition> ascii;
    {
        TmuxScreen screen(moonleaf_command("-a -y 2000 -m 5"));
        ASSERT_TRUE(screen.ready());
        for (const char* day : {"14 ", "20 ", "21 ", "27 ", "Sunday", "Saturday"}) ascii.push_back(screen.find(day));
    }
    for (const char* option : {"-u", "-t"}) {
        TmuxScreen screen("LC_ALL=zh_CN.UTF-8 " + moonleaf_command(std::string(option) + " -y 2000 -m 5"));
        ASSERT_TRUE(screen.ready());
        ASSERT_NE(screen.text().find("2000年5月  庚辰年"), std::string::npos) << screen.text();
        const char* days[] = {"14 ", "20 ", "21 ", "27 "};
        for (std::size_t i = 0; i < 4; ++i) {
            const ScreenPosition p = screen.find(days[i]);
            EXPECT_EQ(p.column, ascii[i].column) << option << " day " << days[i];
            EXPECT_EQ(p.line, ascii[i].line) << option << " day " << days[i];
        }
        // The weekday line is where the English one is; 日 ends two columns
        // into the first cell, 六 two columns into the last.
        const ScreenPosition sunday = screen.find("日        一");
        const ScreenPosition saturday = screen.find("五        六");
        ASSERT_GE(sunday.line, 0) << screen.text();
        EXPECT_EQ(sunday.line, ascii[4].line) << option;
        EXPECT_EQ(saturday.line, ascii[5].line) << option;
        EXPECT_EQ(saturday.column, 62) << option;
    }
}

struct Today {
    int year, month, day;
    bool operator==(const Today&) const = default;
};

Today today_in_utc() {
    const std::time_t now = std::time(nullptr);
    std::tm utc{};
    gmtime_r(&now, &utc);
    return {utc.tm_year + 1900, utc.tm_mon + 1, utc.tm_mday};
}

// The screen line that holds a day's cell, and the cell marked on it.
struct Mark {
    int marked_lines = 0;
    std::string marked;  // the first marked text, from its day number on
};

Mark reverse_video_on(const std::string& screen) {
    Mark mark;
    for (const std::string& line : testing::lines_of(screen)) {
        const std::size_t on = line.find("\x1b[7m");
        if (on == std::string::npos) continue;
        if (++mark.marked_lines == 1) mark.marked = line.substr(on + 4, line.find("\x1b[", on + 4) - on - 4);
    }
    return mark;
}

// Today's cell is in reverse video on the terminal in every form but HZ; the
// same run through a pipe is plain.
TEST(TerminalDisplay, TodayInReverseVideoButNotThroughAPipe) {
    REQUIRE_TMUX();
    const struct {
        const char* option;
        bool marked;
    } cases[] = {{"-a", true}, {"-u", true}, {"-t", true}, {"-g", true}, {"-b", true}, {"-a -8", true}, {"-z", false}};
    for (const auto& c : cases) {
        for (int attempt = 0; attempt < 2; ++attempt) {
            const Today before = today_in_utc();
            const std::string run = moonleaf_command(std::string(c.option) + " -y " + std::to_string(before.year) +
                                                     " -m " + std::to_string(before.month));
            TmuxScreen direct(run);
            TmuxScreen piped(run + " | cat");
            ASSERT_TRUE(direct.ready() && piped.ready());
            if (!(today_in_utc() == before)) continue;  // midnight passed: once more
            const Mark on_screen = reverse_video_on(direct.text(true));
            EXPECT_EQ(on_screen.marked_lines, c.marked ? 1 : 0) << c.option;
            if (c.marked) {
                char day[4];
                std::snprintf(day, sizeof day, "%2d ", before.day);
                EXPECT_EQ(on_screen.marked.substr(0, 3), day) << c.option << ": " << direct.text(true);
            }
            EXPECT_EQ(reverse_video_on(piped.text(true)).marked_lines, 0) << c.option;
            // Apart from the attributes the two screens are the same.
            EXPECT_EQ(direct.text(), piped.text()) << c.option;
            break;
        }
    }
}

// PDF and PCL on a real terminal are refused before a byte of them reaches
// the screen, also where -o names standard output itself; through a pipe the
// same document passes whole, and so does one written with -o to a file or
// to the terminal's device, which the user named. PostScript is text, and is
// printed on the terminal.
TEST(TerminalDisplay, NoBinaryDocumentOnTheScreen) {
    REQUIRE_TMUX();
    const testing::TempDir dir;
    const struct {
        const char* option;
        const char* name;
    } documents[] = {{"-P", "PDF"}, {"-l", "PCL"}};
    for (const auto& d : documents) {
        const std::string run = moonleaf_command(std::string(d.option) + " -y 2000 -m 5");
        for (const char* output : {"", " -o /dev/stdout", " -o /dev/fd/1", " -o /proc/self/fd/1"}) {
            TmuxScreen refused(run + output + "; echo status $?");
            ASSERT_TRUE(refused.ready());
            const std::string screen = refused.text();
            EXPECT_EQ(screen.rfind(std::string("moonleaf: will not write a ") + d.name +
                                       " document to a terminal; use -o FILE or a pipe\nstatus 1\n",
                                   0),
                      0u)
                << output << ": " << screen;
        }
        const std::string err = (dir.path() / "err").string();
        const std::string status = (dir.path() / "status").string();
        TmuxScreen device(run + " -o /dev/tty 2>" + err + "; echo $? >" + status);
        ASSERT_TRUE(device.ready());
        EXPECT_EQ(testing::read_file(status), "0\n");
        EXPECT_EQ(testing::read_file(err), "");

        const std::string bytes = std::to_string(testing::run_moonleaf({d.option, "-y", "2000", "-m", "5"}).out.size());
        TmuxScreen piped(run + " | wc -c; echo status $?");
        ASSERT_TRUE(piped.ready());
        EXPECT_EQ(piped.text().rfind(bytes + "\nstatus 0\n", 0), 0u) << piped.text();
        const std::string file = (dir.path() / d.name).string();
        TmuxScreen written(run + " -o " + file + "; echo status $?");
        ASSERT_TRUE(written.ready());
        EXPECT_EQ(written.text().rfind("status 0\n", 0), 0u) << written.text();
        EXPECT_EQ(std::to_string(testing::read_file(file).size()), bytes);
    }
    TmuxScreen postscript(moonleaf_command("-p -y 2000 -m 5") + "; echo status $?");
    ASSERT_TRUE(postscript.ready());
    const std::string text = postscript.text();
    EXPECT_NE(text.find("%%Trailer\n%%Pages: 1\n"), std::string::npos) << text;
    EXPECT_NE(text.find("status 0\n"), std::string::npos) << text;
}

// The compact UTF-8 year as tmux draws it: each solar term (a Chinese mark
// of two characters, four columns) ends where its day's column ends, in
// every month of the year, two months across, weeks from Sunday or from
// Monday after their week numbers, in both scripts. The year's 24 terms are
// each named once, so the search finds each where it stands.
TEST(TerminalDisplay, CompactYearKeepsItsColumns) {
    REQUIRE_TMUX();
    const struct {
        const char* options;
        WeekStart start;
        int week_columns;
        const std::array<const char*, 25>* names;
    } forms[] = {
        {"-u 2027", WeekStart::sunday, 0, &simplified_terms},
        {"-t -w -M 2027", WeekStart::monday, 3, &traditional_terms},
    };
    for (const auto& f : forms) {
        TmuxScreen screen(moonleaf_command(f.options), 100);
        ASSERT_TRUE(screen.ready());
        for (int month = 1; month <= 12; ++month) {
            const TermDays days = term_days(2027, month);
            for (const int day : {days.first, days.second}) {
                const std::chrono::weekday weekday{std::chrono::sys_days{date_of(2027, month, day)}};
                const int column = column_of_weekday(f.start, static_cast<int>(weekday.c_encoding()));
                const int slot = (month - 1) % 2;
                // A month is 7 days of 5 columns after its week numbers, two blanks between months.
                const int day_end = slot * (f.week_columns + 35 + 2) + f.week_columns + 5 * (column + 1);
                const int term = month * 2 - (day == days.first ? 1 : 0);
                // Term 1 is the start of spring, in February; January's are 23 and 24.
                const int index = (term + 21) % 24 + 1;
                const ScreenPosition p = screen.find((*f.names)[static_cast<std::size_t>(index)]);
                EXPECT_EQ(p.column, day_end) << f.options << " 2027-" << month << "-" << day;
            }
        }
    }
}

}  // namespace
}  // namespace moonleaf
