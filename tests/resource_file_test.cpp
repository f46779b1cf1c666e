#include <gtest/gtest.h>

#include "base/latin1_text.h"
#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>

#include "driver/resource_file.h"
#include "driver/resource_lines.h"
#include "support/fake_platform.h"
#include "support/run_program.h"

namespace moonleaf {
namespace {

using testing::FakePlatform;

class ResourceFile : public ::testing::Test {
protected:
    // Reads the text as the resource file my.ini into the draft; returns what
    // it wrote on the error stream.
    std::string read(const std::string& text) {
        const std::string path = dir.write("my.ini", text).string();
        EXPECT_EQ(read_file(path).problem, OpenProblem::none);
        std::string errors = fake.errors().substr(errors_seen_);
        errors_seen_ += errors.size();
        // Show the messages with the short name the user would give.
        for (std::size_t at; (at = errors.find(path)) != std::string::npos;) errors.replace(at, path.size(), "my.ini");
        return errors;
    }
    ResourceFileResult read_file(const std::string& path) {
        return apply_resource_text(read_resource_text(path, fake), draft, fake.diagnostics());
    }
    FakePlatform fake;
    testing::TempDir dir;
    RunDraft draft;
    RunSettings& settings = draft.settings;
    const std::vector<NoteRule>& note_rules = draft.note_rules.rules();

private:
    std::size_t errors_seen_ = 0;
};

TEST_F(ResourceFile, NumberKeysIgnoreCase) {
    const struct {
        const char* line;
        std::int16_t RunSettings::*field;
        int value;
    } cases[] = {
        {"year: 1995\n", &RunSettings::year, 1995},
        {"YEAR:1995\n", &RunSettings::year, 1995},
        {" \t Year: \t 1995\n", &RunSettings::year, 1995},
        {"   Month: 5\n", &RunSettings::month, 5},
        {"Month: -3\n", &RunSettings::month, -3},
        {"ml.ycx: 1\n", &RunSettings::year_page_x, 1},
        {"ml.ycy: 2\n", &RunSettings::year_page_y, 2},
        {"ml.ycd: 3\n", &RunSettings::year_page_step, 3},
        {"ml.mcx: 4\n", &RunSettings::month_page_x, 4},
        {"ml.mcy: 5\n", &RunSettings::month_page_y, 5},
        {"ml.wc1x: 6\n", &RunSettings::week1_x, 6},
        {"ml.wc1y: 7\n", &RunSettings::week1_y, 7},
        {"ml.wc1d: 8\n", &RunSettings::week1_d, 8},
        {"ml.wc2x: 9\n", &RunSettings::week2_x, 9},
        {"ml.wc2y: 10\n", &RunSettings::week2_y, 10},
        {"ml.wc2d: 11\n", &RunSettings::week2_d, 11},
        {"mc.dfs: 30\n", &RunSettings::date_size, 30},
        {"mc.cfs: 30\n", &RunSettings::glyph_size, 30},
        // Percentages of the starting cell of 416 x 333 dots.
        {"mc.dx: 50\n", &RunSettings::date_dx, 208},
        {"mc.dx: 100\n", &RunSettings::date_dx, 416},
        {"mc.dy: 100\n", &RunSettings::date_dy, 333},
        {"mc.cx: 10\n", &RunSettings::chinese_dx, 41},
        {"mc.cy: 80\n", &RunSettings::chinese_dy, 266},
        {"mc.cy: -50\n", &RunSettings::chinese_dy, -166},
        {"mc.dx: abc\n", &RunSettings::date_dx, 12},  // no number: unchanged
        {"Year: 99999\n", &RunSettings::year, -31073},  // wraps into 16 bits
        {"Year: 1995\r\n", &RunSettings::year, 1995},
    };
    for (const auto& c : cases) {
        draft = RunDraft{};
        EXPECT_EQ(read(c.line), "") << c.line;
        EXPECT_EQ(settings.*c.field, c.value) << c.line;
    }
}

// A family name has blanks; a comment after a blank ends the name.
TEST_F(ResourceFile, FontNames) {
    const struct {
        const char* line;
        std::optional<std::string> font;
    } cases[] = {
        {"Font: /fonts/cjk.ttc\n", "/fonts/cjk.ttc"},
        {"font:\t/fonts/cjk.ttc:Noto Sans CJK TC   # traditional\n", "/fonts/cjk.ttc:Noto Sans CJK TC"},
        {"Font: /fonts/no#1.ttc:2\r\n", "/fonts/no#1.ttc:2"},
        {"Font:   \n", std::nullopt},
        {"Font: # none\n", std::nullopt},
    };
    for (const auto& c : cases) {
        draft = RunDraft{};
        EXPECT_EQ(read(c.line), "") << c.line;
        EXPECT_EQ(settings.font_name, c.font) << c.line;
    }
}

TEST_F(ResourceFile, ModeLetters) {
    const struct {
        const char* line;
        OutputForm mode;
    } cases[] = {
        {"Mode: PostScript\n", postscript_form}, {"Mode: hz\n", hz_form},
        {"Mode: HZ\n", ascii_form},              {"Mode: z\n", ascii_form},
        {"Mode: Z\n", hz_form},                  {"Mode:\n", ascii_form},
        {"Mode: b\n", big5_form},                {"Mode:\tGB\n", gb_form},
        {"mode: laser\n", pcl_form},             {"Mode: ascii\n", ascii_form},
        {"Mode: I\n", icalendar_form},              {"Mode: UTF-8\n", utf8_simplified_form},
        {"Mode: Traditional\n", utf8_traditional_form}, {"Mode: FILE\n", pdf_form},
        // The newer kinds are capitals only: these meant ASCII before them.
        {"Mode: iCalendar\n", ascii_form},      {"Mode: utf-8\n", ascii_form},
        {"Mode: text\n", ascii_form},           {"Mode: file\n", ascii_form},
    };
    for (const auto& c : cases) {
        draft = RunDraft{};
        settings.output = gb_form;
        read(c.line);
        EXPECT_EQ(settings.output, c.mode) << c.line;
    }
}

// A named sheet sets the sheet's sizes; a name of no sheet changes nothing
// and says so.
TEST_F(ResourceFile, PaperNamesASheet) {
    const struct {
        const char* line;
        const char* name;  // null: no sheet named
        int width, length;
        const char* message;
    } cases[] = {
        {"Paper: A4\n", "A4", 2480, 3508, ""},
        {"paper:\ta3 \n", "A3", 3508, 4961, ""},
        {"PAPER: LETTER\r\n", "Letter", 2550, 3300, ""},
        {"Paper: legal # for the long wall\n", "Legal", 2550, 4200, ""},
        {"Paper: B5\n", nullptr, 2475, 3507, "moonleaf: my.ini:1: Paper must be A4, A3, Letter or Legal\n"},
        {"Paper: A44\n", nullptr, 2475, 3507, "moonleaf: my.ini:1: Paper must be A4, A3, Letter or Legal\n"},
        {"Paper:\n", nullptr, 2475, 3507, "moonleaf: my.ini:1: Paper must be A4, A3, Letter or Legal\n"},
    };
    for (const auto& c : cases) {
        draft = RunDraft{};
        EXPECT_EQ(read(c.line), c.message) << c.line;
        ASSERT_EQ(settings.sheet.name != nullptr, c.name != nullptr) << c.line;
        if (c.name != nullptr) {
            EXPECT_EQ(settings.sheet.name->name, c.name) << c.line;
        }
        EXPECT_EQ(settings.sheet.width, c.width) << c.line;
        EXPECT_EQ(settings.sheet.length, c.length) << c.line;
    }
}

// The sheet is one value, the last line that says something of it deciding:
// a name gives the sheet and its sizes, a size after a name makes a sheet of
// sizes alone (no longer the named one, which would be asked for), and a
// name after sizes names the sheet again.
TEST_F(ResourceFile, TheLastWordOnTheSheetDecides) {
    const struct {
        const char* lines;
        const char* name;  // null: a sheet of sizes alone
        int width, length;
    } cases[] = {
        {"ml.pl: 3300\n", nullptr, 2475, 3300},
        {"ML.PW: 2400\n", nullptr, 2400, 3507},
        {"Paper: A3\nPaper: letter\n", "Letter", 2550, 3300},
        {"Paper: A3\nml.pw: 3000\nml.pl: 4000\n", nullptr, 3000, 4000},
        {"Paper: letter\nml.pl: 3000\n", nullptr, 2550, 3000},
        {"ml.pw: 3000\nml.pl: 4000\nPaper: Letter\n", "Letter", 2550, 3300},
        {"Paper: A3\nml.pw: wide\n", "A3", 3508, 4961},  // no number: nothing changes
        {"Paper: A3\nPaper: B5\n", "A3", 3508, 4961},
    };
    for (const auto& c : cases) {
        draft = RunDraft{};
        read(c.lines);
        ASSERT_EQ(settings.sheet.name != nullptr, c.name != nullptr) << c.lines;
        if (c.name != nullptr) {
            EXPECT_EQ(settings.sheet.name->name, c.name) << c.lines;
        }
        EXPECT_EQ(settings.sheet.width, c.width) << c.lines;
        EXPECT_EQ(settings.sheet.length, c.length) << c.lines;
    }
}

TEST_F(ResourceFile, ColourIsRedOrNone) {
    const struct {
        const char* line;
        HolidayMark mark;
        const char* message;
    } cases[] = {
        {"Colour: red\n", HolidayMark::red, ""},
        {"COLOUR:RED # Chinese style\n", HolidayMark::red, ""},
        {"colour: none\n", HolidayMark::outline, ""},
        {"Colour: blue\n", HolidayMark::outline, "moonleaf: my.ini:1: Colour must be red or none\n"},
        {"Colour: reddish\n", HolidayMark::outline, "moonleaf: my.ini:1: Colour must be red or none\n"},
    };
    for (const auto& c : cases) {
        draft = RunDraft{};
        EXPECT_EQ(read(c.line), c.message) << c.line;
        EXPECT_EQ(settings.holiday_mark, c.mark) << c.line;
    }
    // none takes red back; a wrong word leaves red as it was.
    draft = RunDraft{};
    read("Colour: red\nColour: none\n");
    EXPECT_EQ(settings.holiday_mark, HolidayMark::outline);
    read("Colour: red\nColour: green\n");
    EXPECT_EQ(settings.holiday_mark, HolidayMark::red);
}

TEST_F(ResourceFile, WeekStartAndWeekNumbers) {
    const struct {
        const char* lines;
        WeekStart start;
        bool numbers;
        const char* message;
    } cases[] = {
        {"Week: Monday\n", WeekStart::monday, false, ""},
        {"WEEK:monday # as in Europe\n", WeekStart::monday, false, ""},
        {"Week: Monday\nweek: SUNDAY\n", WeekStart::sunday, false, ""},
        {"Week numbers: yes\n", WeekStart::sunday, true, ""},
        {"week NUMBERS: Yes\nWeek: monday\n", WeekStart::monday, true, ""},
        {"Week numbers: yes\nWeek numbers: no\n", WeekStart::sunday, false, ""},
        // A wrong word is told and keeps what an earlier line set.
        {"Week: Monday\nWeek: Tuesday\n", WeekStart::monday, false,
         "moonleaf: my.ini:2: Week must be Monday or Sunday\n"},
        {"Week: Mondays\n", WeekStart::sunday, false, "moonleaf: my.ini:1: Week must be Monday or Sunday\n"},
        {"Week numbers: yes\nWeek numbers: 1\n", WeekStart::sunday, true,
         "moonleaf: my.ini:2: Week numbers must be yes or no\n"},
        {"Week numbers:\n", WeekStart::sunday, false, "moonleaf: my.ini:1: Week numbers must be yes or no\n"},
    };
    for (const auto& c : cases) {
        draft = RunDraft{};
        EXPECT_EQ(read(c.lines), c.message) << c.lines;
        EXPECT_EQ(settings.week_start, c.start) << c.lines;
        EXPECT_EQ(settings.week_numbers, c.numbers) << c.lines;
    }
}

TEST_F(ResourceFile, FeedRecurrence) {
    const struct {
        const char* lines;
        NoteRecurrence recurrence;
        const char* message;
    } cases[] = {
        {"", NoteRecurrence::per_year, ""},
        {"ical.recur: dates\n", NoteRecurrence::dates, ""},
        {"ICAL.RECUR: RScale # for the clients that know the Chinese calendar\n", NoteRecurrence::rscale, ""},
        {"ical.recur: dates\nical.recur: no\n", NoteRecurrence::per_year, ""},
        {"ical.recur: rscale\nical.recur: yearly\n", NoteRecurrence::rscale,
         "moonleaf: my.ini:2: ical.recur must be no, dates or rscale\n"},
    };
    for (const auto& c : cases) {
        draft = RunDraft{};
        EXPECT_EQ(read(c.lines), c.message) << c.lines;
        EXPECT_EQ(settings.ical_recur, c.recurrence) << c.lines;
    }
}

// The rules of a file name it by its name without the directory, so that a
// moved file keeps its notes' events; a second file of that name in the run
// is another.
TEST_F(ResourceFile, NoteRulesNameTheirFile) {
    const auto file_key = [&](const std::string& path) {
        EXPECT_EQ(read_file(dir.write(path, "L08/15 Auntie Lan\n").string()).problem, OpenProblem::none);
        return note_rules.back().file_key;
    };
    const std::uint64_t here = file_key("family.ini");
    draft = RunDraft{};
    EXPECT_EQ(file_key("moved/family.ini"), here);
    EXPECT_NE(file_key("other/family.ini"), here);  // the run's second family.ini
    draft = RunDraft{};
    EXPECT_NE(file_key("friends.ini"), here);
}

TEST_F(ResourceFile, AlmanacKey) {
    const struct {
        const char* lines;
        bool almanac;
        const char* message;
    } cases[] = {
        {"", false, ""},
        {"Almanac: yes\n", true, ""},
        {"ALMANAC:YES # every day's\n", true, ""},
        {"Almanac: yes\nalmanac: No\n", false, ""},
        // A wrong word is told and keeps what an earlier line set.
        {"Almanac: yes\nAlmanac: 1\n", true, "moonleaf: my.ini:2: Almanac must be yes or no\n"},
        {"Almanac:\n", false, "moonleaf: my.ini:1: Almanac must be yes or no\n"},
    };
    for (const auto& c : cases) {
        draft = RunDraft{};
        EXPECT_EQ(read(c.lines), c.message) << c.lines;
        EXPECT_EQ(settings.almanac, c.almanac) << c.lines;
    }
}

TEST_F(ResourceFile, CommentsBlankLinesAndUnknownCommands) {
    EXPECT_EQ(read("# a comment\n"
                   "   # indented comment\n"
                   "\n"
                   " \t \n"
                   "Year : 1995\n"
                   "Color: red\n"
                   "Year: 1996\n"
                   "12/25 Christmas\n"
                   "   "),
              "moonleaf: my.ini:5: unknown command\n"
              "moonleaf: my.ini:6: unknown command\n"
              "moonleaf: my.ini:9: unknown command\n");
    EXPECT_EQ(settings.year, 1996);
    ASSERT_EQ(note_rules.size(), 1u);
    EXPECT_EQ(note_rules[0].text, "Christmas");
}

TEST_F(ResourceFile, LinesAreReadWhole) {
    // A long comment is a comment to its end, whatever its tail holds, and
    // line numbers count lines.
    const std::string comment = "#" + std::string(199, '#') + "Mode: L\n";
    EXPECT_EQ(read(comment + "   # " + std::string(300, 'x') + " Year: 1980\n" + "bad\n"),
              "moonleaf: my.ini:3: unknown command\n");
    EXPECT_EQ(settings.output, ascii_form);
    EXPECT_EQ(settings.year, 0);
    // A key or a note takes what it needs from the start of a long line.
    EXPECT_EQ(read("Year: 2027 " + std::string(200, ' ') + "Month: 3\n" + "12/25 Christmas" + std::string(90, '!') + "\n"), "");
    EXPECT_EQ(settings.year, 2027);
    EXPECT_EQ(settings.month, 0);
    ASSERT_EQ(note_rules.size(), 1u);
    EXPECT_EQ(note_rules[0].text, "Christmas" + std::string(90, '!'));
}

// A line of any length costs bounded memory: its first bytes are kept, the
// rest passed over, and it counts as one line, however its end falls on the
// blocks the file is read in.
TEST_F(ResourceFile, LongLinesCountAsOneLine) {
    constexpr std::size_t block = 64 * 1024;
    for (const std::size_t length : {ResourceLines::kept_bytes - 1, ResourceLines::kept_bytes,
                                     ResourceLines::kept_bytes + 1, block - 1, block, 3 * block + 5}) {
        for (const char* end : {"\n", "\r\n", "\r"}) {
            draft = RunDraft{};
            std::string line(length, 'x');  // "Qxx...": an unknown command
            line[0] = 'Q';
            EXPECT_EQ(read(line + end + "12/25 Christmas" + end + "Year: 2027" + end),
                      "moonleaf: my.ini:1: unknown command\n")
                << length;
            ASSERT_EQ(note_rules.size(), 1u) << length;
            EXPECT_EQ(note_rules[0].text, "Christmas") << length;
            EXPECT_EQ(note_rules[0].line_number, 2) << length;
            EXPECT_EQ(settings.year, 2027) << length;
        }
    }
    // What is kept still holds a key or a note and the blanks before it.
    EXPECT_EQ(read(std::string(3000, ' ') + "Year: 1999 " + std::string(block, '!') + "\n"), "");
    EXPECT_EQ(settings.year, 1999);
}

// A byte-order mark, which some editors put at the start of a UTF-8 file, is
// no part of the first line; anywhere else it is text.
TEST_F(ResourceFile, ByteOrderMarkAtTheStartIsSkipped) {
    EXPECT_EQ(read("\xef\xbb\xbfYear: 1999\n\xef\xbb\xbfMonth: 3\n"), "moonleaf: my.ini:2: unknown command\n");
    EXPECT_EQ(settings.year, 1999);
    EXPECT_EQ(settings.month, 0);
    EXPECT_EQ(read("\xef\xbb\xbf"), "");
    EXPECT_EQ(read("\xef\xbb\xbf" "12/25 Christmas"), "");
    ASSERT_EQ(note_rules.size(), 1u);
    EXPECT_EQ(note_rules[0].line_number, 1);
}

// A read that fails partway (EIO from a bad disc, or /proc/self/mem) keeps
// what came before it, drops the line it cut short and is told.
TEST_F(ResourceFile, ReadErrorKeepsWhatCameBefore) {
    const std::string text = "Year: 1999\n12/25 Christmas\nMonth: 5\n";
    const auto path = dir.write("failing.ini", text).string();
    const struct {
        std::size_t good_bytes;
        int year;
        std::size_t notes;
    } cases[] = {
        {0, 0, 0},
        {11, 1999, 0},
        {20, 1999, 0},  // inside the note's line
        {27, 1999, 1},
        {text.size() - 1, 1999, 1},  // all but the last line end
    };
    for (const auto& c : cases) {
        FakePlatform run;
        RunDraft read;
        run.reads_failing_after[path] = c.good_bytes;
        const ResourceFileResult result = apply_resource_text(read_resource_text(path, run), read, run.diagnostics());
        EXPECT_EQ(result.problem, OpenProblem::none) << c.good_bytes;
        EXPECT_EQ(result.reason, "Input/output error") << c.good_bytes;
        EXPECT_EQ(read.settings.year, c.year) << c.good_bytes;
        EXPECT_EQ(read.settings.month, 0) << c.good_bytes;
        EXPECT_EQ(read.note_rules.rules().size(), c.notes) << c.good_bytes;
        EXPECT_TRUE(warn_unread_resource_file("failing.ini", result, run.diagnostics()));
        EXPECT_EQ(run.errors(), "moonleaf: cannot read resource file failing.ini: Input/output error\n");
    }
    // With room for every byte the reads reach the end of the file.
    fake.reads_failing_after[path] = text.size();
    EXPECT_EQ(read_file(path).reason, "Input/output error");
    draft = RunDraft{};
    fake.reads_failing_after[path] = text.size() + 1;
    EXPECT_EQ(read_file(path).reason, "");
    EXPECT_EQ(settings.month, 5);
}

TEST_F(ResourceFile, LineEnds) {
    const struct {
        const char* name;
        std::string text;
    } cases[] = {
        {"LF", "Year: 2027\nMonth: 5\n\nbad\n05+20 Mother's Day\n"},
        {"CR LF", "Year: 2027\r\nMonth: 5\r\n\r\nbad\r\n05+20 Mother's Day\r\n"},
        {"CR", "Year: 2027\rMonth: 5\r\rbad\r05+20 Mother's Day\r"},
        {"CR, no last end", "Year: 2027\rMonth: 5\r\rbad\r05+20 Mother's Day"},
    };
    for (const auto& c : cases) {
        draft = RunDraft{};
        EXPECT_EQ(read(c.text), "moonleaf: my.ini:4: unknown command\n") << c.name;
        EXPECT_EQ(settings.year, 2027) << c.name;
        EXPECT_EQ(settings.month, 5) << c.name;
        ASSERT_EQ(note_rules.size(), 1u) << c.name;
        EXPECT_EQ(note_rules[0].text, "Mother's Day") << c.name;
        EXPECT_EQ(note_rules[0].line_number, 5) << c.name;
    }
}

TEST_F(ResourceFile, NulBytesEndTheLineText) {
    EXPECT_EQ(read(std::string("Year: 19\0" "99\n", 12) + std::string("\0garbage\n", 9)),
              "moonleaf: my.ini:2: unknown command\n");
    EXPECT_EQ(settings.year, 19);
}

// A day-number or glyph size the page document cannot take is refused with a
// message naming the file, the line and the key; the size keeps its value.
TEST_F(ResourceFile, RefusesSizesNoPageCanHold) {
    const struct {
        const char* line;
        std::int16_t RunSettings::*field;
        int value;
        const char* message;
    } cases[] = {
        {"mc.dfs: 0\n", &RunSettings::date_size, 25, "moonleaf: my.ini:2: mc.dfs must be 1 to 594; keeping 25\n"},
        {"MC.DFS: -3\n", &RunSettings::date_size, 25, "moonleaf: my.ini:2: mc.dfs must be 1 to 594; keeping 25\n"},
        {"mc.dfs: 595\n", &RunSettings::date_size, 25, "moonleaf: my.ini:2: mc.dfs must be 1 to 594; keeping 25\n"},
        {"mc.dfs: 40000\n", &RunSettings::date_size, 25, "moonleaf: my.ini:2: mc.dfs must be 1 to 594; keeping 25\n"},
        {"mc.dfs: 65561\n", &RunSettings::date_size, 25,  // would wrap to 25: refused all the same
         "moonleaf: my.ini:2: mc.dfs must be 1 to 594; keeping 25\n"},
        {"mc.dfs: 1\n", &RunSettings::date_size, 1, ""},
        {"mc.dfs: 594\n", &RunSettings::date_size, 594, ""},
        {"mc.dfs: x\n", &RunSettings::date_size, 25, ""},  // no number: unchanged, as for every key
        {"mc.cfs: 0\n", &RunSettings::glyph_size, 24, "moonleaf: my.ini:2: mc.cfs must be 1 to 2475; keeping 24\n"},
        {"mc.cfs: 2476\n", &RunSettings::glyph_size, 24, "moonleaf: my.ini:2: mc.cfs must be 1 to 2475; keeping 24\n"},
        {"mc.cfs: 2475\n", &RunSettings::glyph_size, 2475, ""},
    };
    for (const auto& c : cases) {
        draft = RunDraft{};
        EXPECT_EQ(read(std::string("# sizes\n") + c.line), c.message) << c.line;
        EXPECT_EQ(settings.*c.field, c.value) << c.line;
    }
}

// The earlier value is the one kept: a good line before the bad one stands.
TEST_F(ResourceFile, RefusedSizeKeepsTheEarlierValue) {
    EXPECT_EQ(read("mc.dfs: 30\nmc.dfs: 0\nmc.cfs: 40\nmc.cfs: -1\n"),
              "moonleaf: my.ini:2: mc.dfs must be 1 to 594; keeping 30\n"
              "moonleaf: my.ini:4: mc.cfs must be 1 to 2475; keeping 40\n");
    EXPECT_EQ(settings.date_size, 30);
    EXPECT_EQ(settings.glyph_size, 40);
}

TEST_F(ResourceFile, NoteLineMessages) {
    EXPECT_EQ(read("12/25 Christmas\n"
                   "  13/01 Thirteenth\n"
                   "12/2 two\n"
                   "L08/15* Mid-Autumn\n"
                   "Lx\n"
                   "03/19 Jos\xc3\xa9 \xe6\x98\xa5\xe8\x8a\x82\n"),
              "moonleaf: my.ini:2: month out of range\n"
              "moonleaf: my.ini:3: the day needs two digits (03/08, L08/15)\n"
              "moonleaf: my.ini:5: unknown command\n");
    ASSERT_EQ(note_rules.size(), 3u);
    EXPECT_EQ(note_rules[1].kind, NoteDateKind::lunar);
    EXPECT_EQ(latin1_from_utf8(note_rules[2].text).text, "Jos\xe9 ??");
    EXPECT_TRUE(latin1_from_utf8(note_rules[2].text).replaced);  // warned of when the pages are known to print it
}

// "YYYY/MM/DD" and the ISO "YYYY-MM-DD" are notes of that year only, while
// "MM-NW" stays a weekday rule; "*" and "!" after the date, in either order,
// mark a holiday and an official working day.
TEST_F(ResourceFile, OneYearNotesAndWorkingDays) {
    EXPECT_EQ(read("2026/02/14! Working day\n"
                   "2028.02.29* Leap\n"
                   "2026/10/01*! Both\n"
                   "2026 10 08!* Both again\n"
                   "12/26! Every year\n"
                   "L01/01*\n"
                   "2026-06-13 Birthday\n"
                   "2024-02-29* ISO leap\n"
                   "06-13 Last Wednesday\n"),
              "");
    ASSERT_EQ(note_rules.size(), 9u);
    const struct {
        NoteDateKind kind;
        int year, month, day;
        bool holiday, working_day;
        const char* text;
    } expected[] = {
        {NoteDateKind::one_year, 2026, 2, 14, false, true, "Working day"},
        {NoteDateKind::one_year, 2028, 2, 29, true, false, "Leap"},
        {NoteDateKind::one_year, 2026, 10, 1, true, true, "Both"},
        {NoteDateKind::one_year, 2026, 10, 8, true, true, "Both again"},
        {NoteDateKind::fixed, 0, 12, 26, false, true, "Every year"},
        {NoteDateKind::lunar, 0, 1, 1, true, false, ""},
        {NoteDateKind::one_year, 2026, 6, 13, false, false, "Birthday"},
        {NoteDateKind::one_year, 2024, 2, 29, true, false, "ISO leap"},
        {NoteDateKind::nth_from_end, 0, 6, 0, false, false, "Last Wednesday"},  // the last (1) Wednesday (3)
    };
    for (std::size_t i = 0; i < note_rules.size(); ++i) {
        const NoteRule& r = note_rules[i];
        const auto& e = expected[i];
        EXPECT_EQ(r.kind, e.kind) << i;
        EXPECT_EQ(r.year, e.year) << i;
        EXPECT_EQ(r.month, e.month) << i;
        EXPECT_EQ(r.day, e.day) << i;
        EXPECT_EQ(r.holiday, e.holiday) << i;
        EXPECT_EQ(r.working_day, e.working_day) << i;
        EXPECT_EQ(r.text, e.text) << i;
    }
}

// A statutory day off is a rule of the years of its law, official and a
// holiday with its "*" or without; the same day of two laws is two rules.
// The file's arrangement, wherever its key stands, takes the years it covers.
TEST_F(ResourceFile, StatutoryDaysOfTheLaws) {
    EXPECT_EQ(read("Statutory: 2000-2007 05/03* 劳动节\n"
                   "statutory:\t1999  T05 清明节\n"
                   "Statutory: 2008-2013 L12/30* 春节\n"
                   "Statutory: 2025-2100 L12/30* 春节\n"
                   "Covers: 2004-2026\n"),
              "");
    ASSERT_EQ(note_rules.size(), 4u);
    const struct {
        NoteDateKind kind;
        int month, day, first, last;
    } expected[] = {
        {NoteDateKind::fixed, 5, 3, 2000, 2007},
        {NoteDateKind::solar_term, 0, 5, 1999, 1999},
        {NoteDateKind::lunar, 12, 30, 2008, 2013},
        {NoteDateKind::lunar, 12, 30, 2025, 2100},
    };
    for (std::size_t i = 0; i < note_rules.size(); ++i) {
        const NoteRule& r = note_rules[i];
        EXPECT_EQ(r.kind, expected[i].kind) << i;
        EXPECT_EQ(r.month, expected[i].month) << i;
        EXPECT_EQ(r.day, expected[i].day) << i;
        EXPECT_TRUE(r.statutory && r.holiday && r.official && !r.working_day) << i;
        EXPECT_EQ(r.in_force, (NoteYears{expected[i].first, expected[i].last})) << i;
        EXPECT_EQ(r.arranged, (NoteYears{2004, 2026})) << i;
    }
    ASSERT_EQ(draft.covers.size(), 1u);
    EXPECT_EQ(draft.covers[0].statutory.size(), 4u);
    // 2000-2003 by the law, 2004-2007 by the arrangement, which has no such line.
    for (const auto& [year, shown] : {std::pair{2003, true}, std::pair{2004, false}, std::pair{2008, false}})
        EXPECT_EQ(resolve_day_notes(note_rules, year).notes.badge_of(5, 3) == DayBadge::day_off, shown) << year;
}

// Every refused note line is told with its file and line, as the keys are.
TEST_F(ResourceFile, NoteLineMessageTable) {
    const struct {
        const char* line;
        const char* problem;
    } cases[] = {
        {"13/01 Thirteenth", "month out of range"},
        {"00/10 x", "month out of range"},
        {"L13/01 x", "month out of range"},
        {"3/8 Women's Day", "the month needs two digits (03/08, L08/15)"},
        {"L8/15 Mid-Autumn", "the month needs two digits (03/08, L08/15)"},
        {"03/8 Women's Day", "the day needs two digits (03/08, L08/15)"},
        {"L08/5* x", "the day needs two digits (03/08, L08/15)"},
        {"02/30 x", "day out of range"},
        {"L08/31 x", "day out of range"},
        {"05+07 x", "day out of range"},
        {"1225 Christmas", "day out of range"},
        // Notes of one year: a day of that year, a fixed date's separators.
        {"2027/02/29 x", "day out of range"},
        {"2026/04/31 x", "day out of range"},
        {"2026/05+20 x", "day out of range"},
        {"2026/13/01 x", "month out of range"},
        {"2026/2/14 x", "the month needs two digits (03/08, L08/15)"},
        {"2026/02/4 x", "the day needs two digits (03/08, L08/15)"},
        // The ISO form: a day of the year, no weekday rule.
        {"2027-02-29 x", "day out of range"},
        {"2026-04-31 x", "day out of range"},
        {"2026-05+20 x", "day out of range"},
        {"2026-6-13 x", "the month needs two digits (03/08, L08/15)"},
        {"2026-06-3 x", "the day needs two digits (03/08, L08/15)"},
        {"L08-15 x", "day out of range"},  // a lunar date has no weekday rule either
        {"T25 x", "solar term out of range (T01 立春 to T24 大寒)"},
        // A statutory day: the years of its law, then a note line of a day off.
        {"Statutory: L01/01* 春节", "Statutory must give the years of the law and a day (Statutory: 2025-2100 L01/01* 春节)"},
        {"Statutory: 2025-2100", "Statutory must give the years of the law and a day (Statutory: 2025-2100 L01/01* 春节)"},
        {"Statutory: 2025-2100L01/01* x", "Statutory must give the years of the law and a day (Statutory: 2025-2100 L01/01* 春节)"},
        {"Statutory: 2100-2025 01/01* x", "Statutory must give the years of the law and a day (Statutory: 2025-2100 L01/01* 春节)"},
        {"Statutory: 2025-2100 Labour Day", "Statutory must give the years of the law and a day (Statutory: 2025-2100 L01/01* 春节)"},
        {"Statutory: 2025-2100 05/32* x", "day out of range"},
        {"Statutory: 2025-2100 05/01! x", "a statutory day is a day off, never a working day (!)"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(read(std::string("# notes\n") + c.line + "\n"), std::string("moonleaf: my.ini:2: ") + c.problem + "\n")
            << c.line;
    }
    EXPECT_TRUE(note_rules.empty());
}

TEST_F(ResourceFile, OnlyRegularFilesAreRead) {
    namespace fs = std::filesystem;
    fs::create_directory(dir.path() / "a-directory");
    ASSERT_EQ(mkfifo((dir.path() / "a-fifo").c_str(), 0600), 0);  // no writer: opening it would wait
    fs::create_symlink("loop", dir.path() / "loop");
    const struct {
        std::string path;
        OpenProblem problem;
        const char* reason;
    } cases[] = {
        {(dir.path() / "absent.ini").string(), OpenProblem::missing, ""},
        {(dir.path() / "absent" / "my.ini").string(), OpenProblem::missing, ""},
        {(dir.path() / "a-directory").string(), OpenProblem::not_regular, ""},
        {(dir.path() / "a-fifo").string(), OpenProblem::not_regular, ""},
        {"/dev/null", OpenProblem::not_regular, ""},
        {(dir.path() / "loop").string(), OpenProblem::unreadable, "Too many levels of symbolic links"},
    };
    for (const auto& c : cases) {
        const ResourceFileResult result = read_file(c.path);
        EXPECT_EQ(result.problem, c.problem) << c.path;
        EXPECT_EQ(result.reason, c.reason) << c.path;
    }
    EXPECT_EQ(fake.errors(), "");
}

// The system's refusal itself is met end to end (DayNotesRun.UnreadableResourceFile).
TEST_F(ResourceFile, UnreadableFile) {
    const auto path = dir.write("secret.ini", "Year: 1999\n");
    fake.unreadable_files[path.string()] = "Permission denied";
    const ResourceFileResult result = read_file(path.string());
    EXPECT_EQ(result.problem, OpenProblem::unreadable);
    EXPECT_EQ(result.reason, "Permission denied");
    EXPECT_EQ(settings.year, 0);
}

TEST_F(ResourceFile, WarningsForFilesNotRead) {
    const struct {
        ResourceFileResult result;
        const char* message;
    } cases[] = {
        {{OpenProblem::none, ""}, ""},
        {{OpenProblem::missing, ""}, "moonleaf: resource file x.ini not found\n"},
        {{OpenProblem::not_regular, ""}, "moonleaf: resource file x.ini is not a regular file\n"},
        {{OpenProblem::unreadable, "Permission denied"}, "moonleaf: cannot read resource file x.ini: Permission denied\n"},
        {{OpenProblem::none, "Input/output error"}, "moonleaf: cannot read resource file x.ini: Input/output error\n"},
    };
    std::size_t seen = 0;
    for (const auto& c : cases) {
        // Whatever is told makes the run's status 2.
        EXPECT_EQ(warn_unread_resource_file("x.ini", c.result, fake.diagnostics()), *c.message != '\0');
        const std::string all = fake.errors();
        EXPECT_EQ(all.substr(seen), c.message);
        seen = all.size();
    }
}

}  // namespace
}  // namespace moonleaf

namespace moonleaf {
namespace {

// The encoding of a file's notes: UTF-8; GB18030 (GBK, as older Chinese
// editors save) when its lines beyond ASCII are GB18030 and not UTF-8, said
// once; else each line that is not UTF-8 in Latin-1, told with its line. The
// GBK bytes are those of Python's gbk codec.
TEST_F(ResourceFile, NoteFilesInUtf8Gb18030OrLatin1) {
    const std::string gbk_birthday = "\xc4\xcc\xc4\xcc\xc9\xfa\xc8\xd5";  // 奶奶生日
    const std::string gbk_new_year = "\xd4\xaa\xb5\xa9";                   // 元旦
    const struct {
        const char* name;
        std::string text;
        std::vector<std::string> notes;
        std::string errors;
    } cases[] = {
        {"UTF-8", "01/01 元旦\n03/08 José\n", {"元旦", "José"}, ""},
        {"GBK", "# family\n01/01 " + gbk_new_year + " New Year\n\n03/08 " + gbk_birthday + "\n",
         {"元旦 New Year", "奶奶生日"}, "moonleaf: my.ini is not UTF-8: read as GB18030\n"},
        {"GB18030, four bytes", "01/01 \x81\x30\x89\x38\n", {"ß"}, "moonleaf: my.ini is not UTF-8: read as GB18030\n"},
        {"Latin-1", "01/01 Jos\xe9\n02/02 plain\n03/03 Wei\xdf\n", {"José", "plain", "Weiß"},
         "moonleaf: my.ini:1: not UTF-8: read as Latin-1\nmoonleaf: my.ini:3: not UTF-8: read as Latin-1\n"},
        // M\xfcl is a GBK pair, but the UTF-8 line says what the file is.
        {"UTF-8 with a Latin-1 line", "01/01 Jos\xc3\xa9\n02/02 M\xfcller\n", {"José", "Müller"},
         "moonleaf: my.ini:2: not UTF-8: read as Latin-1\n"},
        {"Latin-1 after it", "02/02 M\xfcller\n03/03 Jos\xc3\xa9\n", {"Müller", "José"},
         "moonleaf: my.ini:1: not UTF-8: read as Latin-1\n"},
        // GBK lines and then one that is no GB18030: Latin-1 line by line (but
        // for a UTF-8 sequence in the line, here D4 AA).
        {"GBK then neither", "01/01 " + gbk_new_year + "\n02/02 caf\xe9\n", {"\xd4\xaa" "µ©", "café"},
         "moonleaf: my.ini:1: not UTF-8: read as Latin-1\nmoonleaf: my.ini:2: not UTF-8: read as Latin-1\n"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        draft = RunDraft{};
        EXPECT_EQ(read(c.text), c.errors);
        std::vector<std::string> notes;
        for (const NoteRule& rule : draft.note_rules.rules()) notes.push_back(rule.text);
        EXPECT_EQ(notes, c.notes);
    }
}

// "ical.workday:" takes two times of day, the start first; anything else is
// told and keeps the hours as they were. "ical.events:" leaves them alone.
TEST_F(ResourceFile, WorkdayHours) {
    const struct {
        const char* value;
        int start;  // -1: refused
        int end;
    } cases[] = {
        {"09:00-18:00", 540, 1080},
        {"  08:30-17:45   # the office", 510, 1065},
        {"00:00-24:00", 0, 1440},
        {"9:00-18:00", -1, 0},
        {"18:00-09:00", -1, 0},
        {"09:00-09:00", -1, 0},
        {"09:60-10:00", -1, 0},
        {"09:00-24:01", -1, 0},
        {"09:00-18:00 and more", -1, 0},
        {"09:00", -1, 0},
        {"", -1, 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.value);
        settings.ical_events.work_hours.reset();
        const std::string errors = read(std::string("ical.workday: ") + c.value + "\n");
        if (c.start < 0) {
            EXPECT_EQ(errors, "moonleaf: my.ini:1: ical.workday must be two times of day, the start before the end "
                              "(09:00-18:00)\n");
            EXPECT_FALSE(settings.ical_events.work_hours.has_value());
            continue;
        }
        EXPECT_EQ(errors, "");
        ASSERT_TRUE(settings.ical_events.work_hours.has_value());
        EXPECT_EQ(settings.ical_events.work_hours->start_minute, c.start);
        EXPECT_EQ(settings.ical_events.work_hours->end_minute, c.end);
    }
    EXPECT_EQ(read("ical.workday: 09:00-18:00\nical.events: holidays, workdays, phases, almanac\n"), "");
    ASSERT_TRUE(settings.ical_events.work_hours.has_value());
    EXPECT_EQ(settings.ical_events.work_hours->start_minute, 540);
    const FeedContents& kinds = settings.ical_events;
    EXPECT_TRUE(kinds.holidays && kinds.workdays && kinds.phases && kinds.almanac);
    EXPECT_FALSE(kinds.notes || kinds.solar_terms || kinds.lunar_months || kinds.lunar_days);
}

}  // namespace
}  // namespace moonleaf
