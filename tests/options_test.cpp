#include <gtest/gtest.h>

#include <cstdint>
#include <limits>
#include <string>
#include <vector>

#include "driver/main_routine.h"
#include "driver/options.h"
#include "driver/startup_inputs.h"
#include "support/startup_steps.h"
#include "support/fake_platform.h"
#include "support/run_program.h"

namespace moonleaf {
namespace {

using testing::FakePlatform;

// Command-line words with a writable argv, as main receives them.
class Words {
public:
    Words(std::initializer_list<std::string> words) : words_(words) { point(); }
    Words(const Words& other) : words_(other.words_) { point(); }
    Words& operator=(const Words&) = delete;
    int argc() const { return static_cast<int>(words_.size()); }
    char** argv() { return pointers_.data(); }

private:
    void point() {
        for (std::string& w : words_) pointers_.push_back(w.data());
        pointers_.push_back(nullptr);
    }
    std::vector<std::string> words_;
    std::vector<char*> pointers_;
};

// Every option the scanner returns, with its argument, as one text.
std::string scan(Words words) {
    OptionScanner scanner;
    Diagnostics diagnostics(platform().error_stream(), program_name(words.argv()[0]));
    std::string seen;
    for (int c; (c = next_option(words.argc(), words.argv(), option_letters, scanner, diagnostics)) != end_of_options;) {
        seen += static_cast<char>(c);
        if (scanner.optarg != nullptr) seen += std::string("=") + scanner.optarg;
        seen += ' ';
    }
    return seen;
}

TEST(OptionScanner, GroupsArgumentsAndEnds) {
    FakePlatform fake;
    const struct {
        Words words;
        const char* options;
    } cases[] = {
        {{"ml", "-ap"}, "a p "},
        {{"ml", "-y1999", "-m", "5"}, "y=1999 m=5 "},
        {{"ml", "-m", "-1"}, "m=-1 "},  // an argument may begin with '-'
        {{"ml", "-pm", "3", "-8"}, "p m=3 8 "},
        {{"ml", "--", "-p"}, ""},
        {{"ml", "-", "-p"}, ""},
        {{"ml", "report.txt", "-p"}, ""},
        {{"ml", "-a", "report.txt", "-p"}, "a "},
        {{"ml", "-x", "-a"}, "? a "},
        {{"ml", "-:"}, "? "},
        {{"ml", "-y"}, "? "},
    };
    for (const auto& c : cases) EXPECT_EQ(scan(c.words), c.options);
}

// The name is the last part of the command's path, as the GNU tools give it.
TEST(OptionScanner, ReportsErrorsWithTheProgramName) {
    FakePlatform fake;
    scan({"/usr/local/bin/moonleaf", "-xa", "-y"});
    EXPECT_EQ(fake.errors(),
              "moonleaf: illegal option -- x\n"
              "moonleaf: option requires an argument -- y\n");
}

class CommandLine : public ::testing::Test {
protected:
    // Parses the words over the draft on the platform installed last, as a
    // run whose end is written; returns the status, or -1 when the run goes
    // on, its settings then in settings.
    int parse(Words words) {
        Platform& p = platform();
        Diagnostics diagnostics(p.error_stream(), program_name(words.argv()[0]));
        DraftOrEnd parsed = testing::parse_words(words.argc(), words.argv(), draft, p, diagnostics);
        if (const RunEnd* end = std::get_if<RunEnd>(&parsed)) return end_run(*end, p, diagnostics);
        RunOrEnd read = testing::finish_draft(std::get<RunDraft>(std::move(parsed)), p, diagnostics);
        if (const RunEnd* end = std::get_if<RunEnd>(&read)) return end_run(*end, p, diagnostics);
        settings = std::get<moonleaf::Run>(read).settings;
        return -1;
    }
    FakePlatform fake;
    RunDraft draft;
    RunSettings settings;
};

constexpr const char* usage_start = "MOONLEAF - Chinese Calendar Producer, Version 1.1\n\nUsage: MOONLEAF [options] [[month] year]\n";

TEST_F(CommandLine, AppliesOptionsInOrder) {
    EXPECT_EQ(parse({"ml", "-p", "-a", "-y", "1999", "-m7", "-8"}), -1);
    EXPECT_EQ(settings.output, ascii_form);
    EXPECT_EQ(settings.year, 1999);
    EXPECT_EQ(settings.month, 7);
    EXPECT_TRUE(settings.bazi);
    EXPECT_EQ(fake.errors(), "");
}

// -M starts the weeks on Monday, also among grouped letters; without it they start on Sunday.
TEST_F(CommandLine, MondayOption) {
    EXPECT_EQ(parse({"ml", "-y", "2000"}), -1);
    EXPECT_EQ(settings.week_start, WeekStart::sunday);
    draft = RunDraft{};
    EXPECT_EQ(parse({"ml", "-aM", "-y", "2000"}), -1);
    EXPECT_EQ(settings.week_start, WeekStart::monday);
    EXPECT_EQ(settings.output, ascii_form);
    EXPECT_EQ(fake.errors(), "");
}

TEST_F(CommandLine, ModeLetters) {
    const struct {
        const char* option;
        OutputForm mode;
    } cases[] = {{"-a", ascii_form}, {"-g", gb_form},         {"-z", hz_form},
                 {"-b", big5_form},  {"-p", postscript_form}, {"-l", pcl_form},
                 {"-i", icalendar_form},
                 {"-u", utf8_simplified_form}, {"-t", utf8_traditional_form},
                 {"-P", pdf_form}};
    for (const auto& c : cases) {
        draft = RunDraft{};
        parse({"ml", "-y", "2000", c.option});
        EXPECT_EQ(settings.output, c.mode) << c.option;
    }
}

TEST_F(CommandLine, DeskModes) {
    const struct {
        const char* value;
        int desk;
    } cases[] = {{"0", 4}, {"abc", 4}, {"1", 1}, {"2", 2}, {"3", 3}, {"4", 4}};
    for (const auto& c : cases) {
        draft = RunDraft{};
        EXPECT_EQ(parse({"ml", "-d", c.value}), -1);
        EXPECT_EQ(static_cast<int>(settings.desk), c.desk) << c.value;
    }
}

TEST_F(CommandLine, RefusesUnknownDeskModes) {
    EXPECT_EQ(parse({"ml", "-d", "5", "-d", "-1"}), 255);
    const std::string errors = fake.errors();
    EXPECT_EQ(errors.rfind(std::string("ml: illegal desk mode -- 5\nml: illegal desk mode -- -1\n") + usage_start, 0), 0u)
        << errors;
}

constexpr const char* usage_text =
    "MOONLEAF - Chinese Calendar Producer, Version 1.1\n"
    "\n"
    "Usage: MOONLEAF [options] [[month] year]\n"
    "Options:\n\t-h      - get help\n"
    "\t-m nn   - print the month [current month]\n"
    "\t-y nnnn - print the year [current year]\n"
    "\t          nnnn-nnnn: every year of the range\n"
    "\t-a      - generate ASCII code [YES]\n"
    "\t          UTF-8 zh_CN, zh_SG locale: -u; zh_TW, zh_HK, zh_MO: -t\n"
    "\t-b      - generate BIG-5 code [NO]\n"
    "\t-g      - generate Guo Biao code [NO]\n"
    "\t-z      - generate Hanzi code [NO]\n"
    "\t-u      - generate UTF-8, simplified characters [NO]\n"
    "\t-t      - generate UTF-8, traditional characters [NO]\n"
    "\t-p      - generate Postscript code [NO]\n"
    "\t-l      - generate HP LaserJet PCL code [NO]\n"
    "\t-P      - generate PDF [NO]\n"
    "\t-i      - generate iCalendar events [NO]\n"
    "\t-d nn   - generate Desk calendar [0]\n"
    "\t          0=one page per week,123=two pages per week\n"
    "\t          1-odd pages,2-even pages,3-all pages\n"
    "\t-8      - generate Ba Zi (8 Characters) [NO]\n"
    "\t-M      - start the weeks on Monday [NO]\n"
    "\t-w      - number the weeks as ISO 8601 does [NO]\n"
    "\t-3      - the months before and after beside the month [NO]\n"
    "\t-1      - one line for the day: lunar date, stem-branch, term, notes\n"
    "\t          today, the 1st of -m/-y, or a yyyy-mm-dd word [NO]\n"
    "\t-T      - give the times of the solar terms and moon phases [NO]\n"
    "\t-f font - draw the pages' Chinese from this font [NO]\n"
    "\t          file.ttc:N or file.ttc:family picks a face\n"
    "\t-r file - read this resource file [NO]\n"
    "\t-o file - specify the output file [stdout]\n"
    "\t-n nn   - list the terms, months and notes of nn days [NO]\n"
    "\t          from today or -m/-y; not with -p, -l, -P, -i or -d\n"
    "\tmm yyyy - words among the options or after them: as -m mm -y yyyy\n"
    "\t          mm also a name: sep, September, or the Chinese name\n"
    "\tyyyy    - a word: the year in the compact form\n"
    "\t          (-y yyyy -m 0: the twelve month calendars)\n"
    "Exit status:\n"
    "\t0       - the calendar was printed\n"
    "\t1       - a failure, told on the error stream\n"
    "\t2       - a -r file or the font could not be read; printed without it\n"
    "\t255     - this text: for -h, no options or wrong ones\n\n";

// The pause only when someone is at a terminal to see the prompt and answer it;
// otherwise the usage follows the messages at once.
TEST_F(CommandLine, ErrorsPauseOnlyAtATerminalThenShowUsage) {
    const std::string messages = "moonleaf: illegal option -- x\nmoonleaf: illegal option -- q\n";
    const struct {
        bool at_terminal;
        int keys;
        std::string errors;
    } cases[] = {
        {false, 0, messages + usage_text},
        {true, 1, messages + "\n\nPress any key to continue ...\n" + usage_text},
    };
    for (const auto& c : cases) {
        FakePlatform run;
        run.at_terminal = c.at_terminal;
        EXPECT_EQ(parse({"moonleaf", "-x", "-q"}), 255);
        EXPECT_EQ(run.keys_read, c.keys);
        EXPECT_EQ(run.errors(), c.errors);
        EXPECT_EQ(run.output(), "");
    }
}

// --help and --version answer on standard output as a successful run; any
// other word beginning "--" is scanned letter by letter as before.
TEST_F(CommandLine, HelpAndVersionWords) {
    const struct {
        Words words;
        int status;
        std::string out, errors;
    } cases[] = {
        {{"ml", "--help"}, 0, usage_text, ""},
        {{"ml", "--version"}, 0, "moonleaf 1.1\n", ""},
        {{"ml", "-y", "2000", "--version", "-x"}, 0, "moonleaf 1.1\n", ""},  // at its place, at once
        {{"ml", "-x", "--help"}, 0, usage_text, "ml: illegal option -- x\n"},
        {{"ml", "--hel"}, 255, "", std::string("ml: illegal option -- -\n") + usage_text},  // -- then -h
        {{"ml", "--helpme"}, 255, "", std::string("ml: illegal option -- -\n") + usage_text},
        {{"ml", "---help"}, 255, "", std::string("ml: illegal option -- -\nml: illegal option -- -\n") + usage_text},
    };
    for (const auto& c : cases) {
        FakePlatform run;
        draft = RunDraft{};
        EXPECT_EQ(parse(c.words), c.status);
        EXPECT_EQ(run.output(), c.out);
        EXPECT_EQ(run.errors(), c.errors);
    }

    // As the argument of an option, or after the end of the options, it is no option.
    FakePlatform run;
    run.real_files = false;  // the output file "--help" is a temporary one
    draft = RunDraft{};
    EXPECT_EQ(parse({"ml", "-y", "2000", "-o", "--help", "--", "--version"}), -1);
    EXPECT_EQ(*settings.output_path, "--help");
    EXPECT_EQ(run.output(), "");
    EXPECT_EQ(run.errors(), "ml: ignoring the words that name no date: --version\n");
}

TEST_F(CommandLine, HelpEndsAtOnceWithoutPause) {
    EXPECT_EQ(parse({"ml", "-x", "-h"}), 255);
    EXPECT_EQ(fake.keys_read, 0);
    EXPECT_EQ(fake.errors().rfind(std::string("ml: illegal option -- x\n") + usage_start, 0), 0u);

    FakePlatform second;
    EXPECT_EQ(parse({"ml", "-h", "-x"}), 255);
    EXPECT_EQ(second.errors().rfind(usage_start, 0), 0u);
    EXPECT_EQ(second.errors().find("illegal"), std::string::npos);
}

// The numbers are read as always; a warning says when the text was not a
// number as written, and what was taken instead. The year clamp warns too,
// in the same line when the year came from a faulty -y, and only the last
// -y is told of.
TEST_F(CommandLine, WarnsAboutNumbersItChanges) {
    const struct {
        Words words;
        int year, month, desk;
        std::string errors;
    } cases[] = {
        {{"ml", "-y", "2000", "-m", "5", "-d", "3"}, 2000, 5, 3, ""},
        {{"ml", "-y", " +2000", "-m", "-1"}, 2000, 0, 0, ""},  // leading blanks and a sign are fine
        {{"ml", "-y", "2000", "-m", "may"}, 2000, 0, 0, "ml: -m \"may\" is not a number; taking 0\n"},
        {{"ml", "-y", "2000", "-m", "5x"}, 2000, 5, 0, "ml: -m \"5x\" is not a number; taking 5\n"},
        {{"ml", "-y2000", "-m", "5", "-d", "x"}, 2000, 5, 4, "ml: -d \"x\" is not a number; taking 0\n"},
        {{"ml", "-y", "abc", "-m", "5"}, 1841, 5, 0, "ml: -y \"abc\" is not a number; printing 1841\n"},
        {{"ml", "-y", "", "-m", "5"}, 1841, 5, 0, "ml: -y \"\" is not a number; printing 1841\n"},
        {{"ml", "-y", "2000x", "-m", "5"}, 2000, 5, 0, "ml: -y \"2000x\" is not a number; taking 2000\n"},
        {{"ml", "-y", "2101x", "-m", "5"}, 2100, 5, 0, "ml: -y \"2101x\" is not a number; printing 2100\n"},
        {{"ml", "-y", "67536", "-m", "5"}, 2000, 5, 0, "ml: -y \"67536\" does not fit 16 bits; taking 2000\n"},
        {{"ml", "-y", "99999", "-m", "5"}, 1841, 5, 0, "ml: -y \"99999\" does not fit 16 bits; printing 1841\n"},
        {{"ml", "-y", "2000", "-m", "65541"}, 2000, 5, 0, "ml: -m \"65541\" does not fit 16 bits; taking 5\n"},
        {{"ml", "-y", "2101", "-m", "5"}, 2100, 5, 0, "ml: year 2101 is past 2100; printing 2100\n"},
        {{"ml", "-y", "1700", "-m", "5"}, 1841, 5, 0, "ml: year 1700 is before 1841; printing 1841\n"},
        {{"ml", "-y", "2061", "-m", "5"}, 2061, 5, 0, ""},
        {{"ml", "-y", "2100", "-m", "5"}, 2100, 5, 0, ""},
        // A later -y replaces the story of an earlier one.
        {{"ml", "-y", "abc", "-y", "2000", "-m", "5"}, 2000, 5, 0, ""},
        {{"ml", "-y", "abc", "-y", "1700", "-m", "5"}, 1841, 5, 0, "ml: year 1700 is before 1841; printing 1841\n"},
        {{"ml", "-y", "2101", "-y", "abc", "-m", "5"}, 1841, 5, 0, "ml: -y \"abc\" is not a number; printing 1841\n"},
        // The -m warning comes as the option is read, the year's at the end.
        {{"ml", "-y", "abc", "-m", "may"}, 1841, 0, 0,
         "ml: -m \"may\" is not a number; taking 0\nml: -y \"abc\" is not a number; printing 1841\n"},
    };
    for (const auto& c : cases) {
        FakePlatform run;
        draft = RunDraft{};
        EXPECT_EQ(parse(c.words), -1);
        EXPECT_EQ(run.errors(), c.errors);
        EXPECT_EQ(settings.year, c.year);
        EXPECT_EQ(settings.month, c.month);
        EXPECT_EQ(static_cast<int>(settings.desk), c.desk);
    }
}

// One word that is no option is the year, all its months, and two are the
// month and the year, as -m and -y, their warnings included; any other words
// change nothing and are told of.
TEST_F(CommandLine, YearAndMonthWordsAfterTheOptions) {
    const struct {
        Words words;
        int year, month;
        std::string errors;
    } cases[] = {
        {{"ml", "2027"}, 2027, 0, ""},
        {{"ml", "9", "2027"}, 2027, 9, ""},
        {{"ml", "-m", "5", "-y", "2000", "9", "2027"}, 2027, 9, ""},  // the words come last
        {{"ml", "-a", "--", "2027"}, 2027, 0, ""},
        {{"ml", "13", "1700"}, 1841, 0, "ml: year 1700 is before 1841; printing 1841\n"},
        {{"ml", "70000"}, 2100, 0, "ml: -y \"70000\" does not fit 16 bits; printing 2100\n"},
        {{"ml", "may", "2027"}, 2027, 5, ""},
        // A month by its name: English in any case, three letters or more,
        // or Chinese; alone, of the year the clock or -y gave.
        {{"ml", "Sep"}, 2026, 9, ""},
        {{"ml", "-y", "2030", "FEB"}, 2030, 2, ""},
        {{"ml", "sept", "2027"}, 2027, 9, ""},
        {{"ml", "December", "2027"}, 2027, 12, ""},
        {{"ml", "九月", "2027"}, 2027, 9, ""},
        {{"ml", "9月", "2027"}, 2027, 9, ""},
        {{"ml", "十二月", "2027"}, 2027, 12, ""},
        {{"ml", "十一月"}, 2026, 11, ""},
        {{"ml", "一月", "2027"}, 2027, 1, ""},
        {{"ml", "ju", "2027"}, 2026, 4, "ml: ignoring the words that name no date: ju 2027\n"},
        {{"ml", "13月", "2027"}, 2026, 4, "ml: ignoring the words that name no date: 13月 2027\n"},
        {{"ml", "sep", "may"}, 2026, 4, "ml: ignoring the words that name no date: sep may\n"},
        {{"ml", "2027-09-15"}, 2027, 9, ""},
        {{"ml", "-y", "2000", "--", "-p"}, 2000, 4, "ml: ignoring the words that name no date: -p\n"},
        {{"ml", "--", "-p", "2027"}, 2026, 4, "ml: ignoring the words that name no date: -p 2027\n"},
        {{"ml", "0", "2027"}, 2027, 0, ""},  // as -m 0: the twelve month calendars
        {{"ml", "-1", "sep", "2027"}, 2027, 9, ""},
        {{"ml", "-y", "2000", "--"}, 2000, 4, ""},
        {{"ml", "-y", "2000"}, 2000, 4, ""},
    };
    for (const auto& c : cases) {
        FakePlatform run;
        draft = RunDraft{};
        draft.settings.year = 2026;  // as from the clock
        draft.settings.month = 4;
        EXPECT_EQ(parse(c.words), -1);
        EXPECT_EQ(run.errors(), c.errors);
        EXPECT_EQ(settings.year, c.year) << c.errors;
        EXPECT_EQ(settings.month, c.month) << c.errors;
        EXPECT_EQ(settings.output, ascii_form);  // no -p was read
    }
}

// A lunar month's name cannot name a month of the Gregorian calendar: the
// run ends with the usage, after a message that says why.
TEST_F(CommandLine, LunarMonthNamesAreRefused) {
    for (const char* word : {"正月", "冬月", "腊月", "臘月", "闰六月", "閏四月"}) {
        FakePlatform run;
        draft = RunDraft{};
        EXPECT_EQ(parse({"ml", word, "2027"}), 255) << word;
        EXPECT_EQ(run.errors().rfind(std::string("ml: ") + word + " is a month of the lunar calendar; name a month "
                                     "of the year: 1-12, sep, September or 九月\n" + usage_start, 0), 0u)
            << run.errors();
    }
}

// The words among the options are read as if they followed them all, as GNU
// getopt permutes them: an option after them is an option, and they come
// last, after a -r file's keys too. After "--" every word is a word.
TEST_F(CommandLine, OptionsAmongTheWords) {
    const testing::TempDir dir;
    const std::string year_key = dir.write("year.ini", "Year: 2030\n").string();
    const struct {
        Words words;
        int year, month;
        OutputForm mode;
        std::string errors;
    } cases[] = {
        {{"ml", "9", "2027", "-p"}, 2027, 9, postscript_form, ""},
        {{"ml", "9", "-p", "2027"}, 2027, 9, postscript_form, ""},
        {{"ml", "2027", "-y", "2000"}, 2027, 0, ascii_form, ""},
        {{"ml", "sep", "-r", year_key, "-u"}, 2030, 9, utf8_simplified_form, ""},
        {{"ml", "-y", "2000", "report.txt", "-p"}, 2000, 4, postscript_form,
         "ml: ignoring the words that name no date: report.txt\n"},
        {{"ml", "-y", "2000", "-", "-p"}, 2000, 4, postscript_form,
         "ml: ignoring the words that name no date: -\n"},
        {{"ml", "2027", "--", "-p"}, 2026, 4, ascii_form, "ml: ignoring the words that name no date: 2027 -p\n"},
    };
    for (const auto& c : cases) {
        FakePlatform run;
        draft = RunDraft{};
        draft.settings.year = 2026;  // as from the clock
        draft.settings.month = 4;
        EXPECT_EQ(parse(c.words), -1) << run.errors();
        EXPECT_EQ(run.errors(), c.errors);
        EXPECT_EQ(settings.year, c.year) << c.errors;
        EXPECT_EQ(settings.month, c.month) << c.errors;
        EXPECT_EQ(settings.output, c.mode) << c.errors;
    }

    // The options of cal's users after the month and the year.
    FakePlatform run;
    draft = RunDraft{};
    EXPECT_EQ(parse({"ml", "sep", "2027", "-M"}), -1);
    EXPECT_EQ(settings.week_start, WeekStart::monday);
    EXPECT_EQ(settings.month, 9);
    draft = RunDraft{};
    EXPECT_EQ(parse({"ml", "2027", "-w"}), -1);
    EXPECT_TRUE(settings.compact_year);
    EXPECT_TRUE(settings.text_week_numbers);
    EXPECT_EQ(settings.year, 2027);
    EXPECT_EQ(run.errors(), "");
}

// An option error after the words is one as before: its message, the pause
// at a terminal, the usage and status 255; the words change nothing then.
TEST_F(CommandLine, OptionErrorsAfterTheWords) {
    const struct {
        Words words;
        std::string message;
    } cases[] = {
        {{"ml", "sep", "2027", "-x"}, "ml: illegal option -- x\n"},
        {{"ml", "2027", "-y"}, "ml: option requires an argument -- y\n"},
        {{"ml", "2027", "9", "-x"}, "ml: illegal option -- x\nml: 2027 is not a month: the words are the month, "
                                    "then the year (9 2027, sep 2027)\n"},
    };
    for (const auto& c : cases) {
        FakePlatform run;
        run.at_terminal = true;
        draft = RunDraft{};
        EXPECT_EQ(parse(c.words), 255);
        EXPECT_EQ(run.keys_read, 1);
        EXPECT_EQ(run.errors(), c.message + "\n\nPress any key to continue ...\n" + usage_text);
    }
}

// A word written as a date, or a number in the month's place, that names no
// day of the calendar ends the run with a message naming the word and why,
// status 1 and nothing printed: never another day. The forms that name a day
// print it.
TEST_F(CommandLine, DateWordsThatNameNoDay) {
    const std::string outside = " is outside the calendar, 1841-01-01 to 2100-12-31\n";
    const std::string iso = " is not a date: write it as YYYY-MM-DD (2027-09-15)\n";
    const std::string not_a_month = " is not a month: the words are the month, then the year (9 2027, sep 2027)\n";
    const struct {
        Words words;
        std::string message;
    } cases[] = {
        {{"ml", "-1", "2101-01-01"}, "ml: 2101-01-01" + outside},
        {{"ml", "-1", "1840-12-31"}, "ml: 1840-12-31" + outside},
        {{"ml", "-1", "0000-01-01"}, "ml: 0000-01-01" + outside},
        {{"ml", "-1", "2026-13-01"}, "ml: 2026-13-01 is not a date: there is no month 13\n"},
        {{"ml", "-1", "2026-00-10"}, "ml: 2026-00-10 is not a date: there is no month 0\n"},
        {{"ml", "-1", "2026-6-1"}, "ml: 2026-6-1" + iso},
        {{"ml", "-1", "2026/06/13"}, "ml: 2026/06/13" + iso},
        {{"ml", "-1", "13.06.2026"}, "ml: 13.06.2026" + iso},
        {{"ml", "-1", "20260613-"}, "ml: 20260613-" + iso},
        {{"ml", "-1", "2026-02-30"}, "ml: 2026-02-30 is not a date: February 2026 has 28 days\n"},
        {{"ml", "-1", "2027-02-29"}, "ml: 2027-02-29 is not a date: February 2027 has 28 days\n"},
        {{"ml", "-1", "2100-02-29"}, "ml: 2100-02-29 is not a date: February 2100 has 28 days\n"},
        {{"ml", "2027-09-31"}, "ml: 2027-09-31 is not a date: September 2027 has 30 days\n"},
        {{"ml", "-1", "2027-09-00"}, "ml: 2027-09-00 is not a date: September 2027 has 30 days\n"},
        {{"ml", "2027", "9"}, "ml: 2027" + not_a_month},
        {{"ml", "-p", "14", "2027"}, "ml: 14" + not_a_month},
        {{"ml", "--", "-1", "2027"}, "ml: -1" + not_a_month},
        {{"ml", "99999", "2027"}, "ml: 99999" + not_a_month},
    };
    for (const auto& c : cases) {
        FakePlatform run;
        draft = RunDraft{};
        EXPECT_EQ(parse(c.words), 1) << c.message;
        EXPECT_EQ(run.errors(), c.message);
        EXPECT_EQ(run.output(), "");
    }

    const struct {
        Words words;
        int year, month, day;
    } days[] = {
        {{"ml", "-1", "2028-02-29"}, 2028, 2, 29},
        {{"ml", "-1", "2000-02-29"}, 2000, 2, 29},
        {{"ml", "-1", "1841-01-01"}, 1841, 1, 1},
        {{"ml", "-1", "2100-12-31"}, 2100, 12, 31},
        {{"ml", "2027-09-15", "-1"}, 2027, 9, 15},
        {{"ml", "-1"}, 2026, 4, 15},  // today, by the clock
        {{"ml", "-1", "-y", "2027", "-m", "9"}, 2027, 9, 1},
    };
    for (const auto& d : days) {
        FakePlatform run;
        draft = RunDraft{};
        draft.settings.year = 2026;  // as from the clock
        draft.settings.month = 4;
        draft.settings.day = 15;
        EXPECT_EQ(parse(d.words), -1) << run.errors();
        EXPECT_EQ(run.errors(), "");
        EXPECT_TRUE(settings.one_line);
        EXPECT_EQ(settings.year, d.year);
        EXPECT_EQ(settings.month, d.month);
        EXPECT_EQ(settings.day, d.day);
    }
}

// The month of the clock stands for a single year's calendar; a range of
// years, or an iCalendar file, holds whole years instead. A month that -m, a
// "Month:" key or the words after the options gave stands for every year.
TEST_F(CommandLine, TheClocksMonthOnlyForOneYear) {
    const testing::TempDir dir;
    const std::string month_key = dir.write("month.ini", "Month: 7\n").string();
    const std::string year_key = dir.write("year.ini", "Year: 2030\n").string();
    const std::string feed_key = dir.write("feed.ini", "Mode: I\n").string();
    const struct {
        Words words;
        int month;
    } cases[] = {
        {{"ml", "-y", "2027"}, 4},
        {{"ml", "-p", "-y", "2027"}, 4},
        {{"ml", "-y", "2027-2028"}, 0},
        {{"ml", "-p", "-y", "2027-2028"}, 0},
        {{"ml", "-y", "2027-2027"}, 0},
        {{"ml", "-y", "2027-2028", "-m", "5"}, 5},
        {{"ml", "-m", "5", "-y", "2027-2028"}, 5},
        {{"ml", "-p", "-m", "13", "-y", "2027-2028"}, 13},
        {{"ml", "-r", month_key, "-y", "2027-2028"}, 7},
        {{"ml", "-y", "2027-2028", "-r", year_key}, 4},  // the key replaced the range
        {{"ml", "-i", "-y", "2027"}, 0},
        {{"ml", "-i"}, 0},
        {{"ml", "-y", "2027", "-r", feed_key}, 0},
        {{"ml", "-i", "-m", "3"}, 3},
        {{"ml", "-i", "-a", "-y", "2027"}, 4},
        {{"ml", "-a", "9", "2027"}, 9},
    };
    int row = 0;
    for (const auto& c : cases) {
        SCOPED_TRACE("row " + std::to_string(++row));
        FakePlatform run;
        draft = RunDraft{};
        draft.settings.year = 2026;  // as from the clock
        draft.settings.month = 4;
        draft.month_from_clock = true;
        EXPECT_EQ(parse(c.words), -1) << run.errors();
        // The year page stands in the table as the month that asks for it.
        EXPECT_EQ(settings.year_page ? year_page_month : settings.month, c.month);
    }
}

// -n takes a positive number of days and nothing else; a count beyond the
// table is no fault of the option (the run clamps it).
TEST_F(CommandLine, AgendaDays) {
    const struct {
        const char* value;
        std::int64_t days;  // 0: refused
    } cases[] = {
        {"1", 1}, {"400", 400}, {"99999999999999999999999", std::numeric_limits<std::int64_t>::max()},
        {"0", 0}, {"-3", 0},    {"+3", 0}, {"3x", 0}, {"", 0}, {"abc", 0}, {" 3", 0},
    };
    for (const auto& c : cases) {
        FakePlatform run;
        draft = RunDraft{};
        draft.settings.year = 2027;
        const int status = parse({"ml", "-n", c.value});
        if (c.days == 0) {
            EXPECT_EQ(status, 255) << c.value;
            EXPECT_EQ(run.errors().rfind(std::string("ml: -n \"") + c.value + "\" is not a positive number of days\n" +
                                             usage_start,
                                         0),
                      0u)
                << run.errors();
        } else {
            EXPECT_EQ(status, -1) << c.value;
            EXPECT_EQ(settings.agenda_days, c.days);
        }
    }
}

// A "Year:" key read after a faulty -y sets the year printed, and the warning
// tells of that year alone; a -y after the file is the one told of. A faulty
// key is told of as a faulty -y is, naming its text and its file.
TEST_F(CommandLine, YearFromAResourceFileAfterAFaultyYearOption) {
    const testing::TempDir dir;
    const std::string file = dir.write("year.ini", "Year: 1700\n").string();
    const std::string huge = dir.write("huge.ini", "Year: 99999\n").string();
    const std::string wraps = dir.write("wraps.ini", "Month: 2\nyear:\t67536 \nMonth: 5\n").string();
    const std::string wordy = dir.write("wordy.ini", "Year: 2000 or so\n").string();
    const struct {
        Words words;
        int year;
        std::string errors;
    } cases[] = {
        {{"ml", "-y", "abc", "-r", file, "-m", "5"}, 1841, "ml: year 1700 is before 1841; printing 1841\n"},
        {{"ml", "-y", "67536", "-r", file, "-m", "5"}, 1841, "ml: year 1700 is before 1841; printing 1841\n"},
        {{"ml", "-r", file, "-y", "abc", "-m", "5"}, 1841, "ml: -y \"abc\" is not a number; printing 1841\n"},
        {{"ml", "-r", file, "-y", "2000", "-m", "5"}, 2000, ""},
        {{"ml", "-r", huge, "-m", "5"}, 1841, "ml: " + huge + ":1: Year: \"99999\" does not fit 16 bits; printing 1841\n"},
        {{"ml", "-r", wraps}, 2000, "ml: " + wraps + ":2: Year: \"67536\" does not fit 16 bits; taking 2000\n"},
        {{"ml", "-r", wordy}, 2000, "ml: " + wordy + ":1: Year: \"2000 or so\" is not a number; taking 2000\n"},
        {{"ml", "-y", "abc", "-r", wraps}, 2000, "ml: " + wraps + ":2: Year: \"67536\" does not fit 16 bits; taking 2000\n"},
        {{"ml", "-r", huge, "-y", "2000"}, 2000, ""},
        {{"ml", "-r", wraps, "-r", file}, 1841, "ml: year 1700 is before 1841; printing 1841\n"},
        {{"ml", "-r", file, "-r", huge}, 1841, "ml: " + huge + ":1: Year: \"99999\" does not fit 16 bits; printing 1841\n"},
    };
    for (const auto& c : cases) {
        FakePlatform run;
        draft = RunDraft{};
        EXPECT_EQ(parse(c.words), -1);
        EXPECT_EQ(run.errors(), c.errors);
        EXPECT_EQ(settings.year, c.year);
    }
}

TEST_F(CommandLine, MissingResourceFileWarnsAndGoesOn) {
    EXPECT_EQ(parse({"ml", "-r", "/nonexistent/my.ini", "-y", "2001"}), -1);
    EXPECT_EQ(fake.errors(), "ml: resource file /nonexistent/my.ini not found\n");
    EXPECT_EQ(settings.year, 2001);
}

}  // namespace
}  // namespace moonleaf
