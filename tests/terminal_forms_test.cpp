// The forms for a terminal, in one process on a fake platform: today marked
// in the compact forms, the script a locale chooses, today in one line.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <string>
#include <vector>

#include "driver/main_routine.h"
#include "driver/reader_locale.h"
#include "support/fake_platform.h"
#include "support/run_program.h"

namespace moonleaf {
namespace {

using testing::FakePlatform;

const std::string on = "\x1b[7m";
const std::string off = "\x1b[27m";

// The standard output of a whole run, and its status.
struct Printed {
    int status;
    std::string out;
};

Printed run(FakePlatform& platform, std::vector<std::string> words) {
    words.insert(words.begin(), "moonleaf");
    std::vector<char*> argv;
    for (std::string& w : words) argv.push_back(w.data());
    argv.push_back(nullptr);
    const RunEnd end = run_program(static_cast<int>(words.size()), argv.data(), platform, platform.diagnostics());
    const int status = end_run(end, platform, platform.diagnostics());
    return {status, platform.output()};
}

std::vector<std::string> lines_of(const std::string& text) {
    std::vector<std::string> lines;
    for (std::size_t start = 0, end; start < text.size(); start = end + 1) {
        end = text.find('\n', start);
        if (end == std::string::npos) end = text.size();
        lines.push_back(text.substr(start, end - start));
    }
    return lines;
}

// The terminal columns of a line's bytes up to a place: a Chinese character
// (three bytes of UTF-8) takes two, the reverse-video codes none.
std::size_t columns_before(const std::string& line, std::size_t end) {
    std::size_t columns = 0;
    for (std::size_t i = 0; i < end;) {
        const auto byte = static_cast<unsigned char>(line[i]);
        if (byte == 0x1b) {
            i = line.find('m', i) + 1;
        } else if (byte >= 0xe0) {
            columns += 2;
            i += 3;
        } else {
            columns += 1;
            i += 1;
        }
    }
    return columns;
}

// On a terminal the compact forms mark today's number and, on the line under
// it, its lunar mark, each between the reverse-video codes, at the same
// place; the codes take no column, so without them the lines are those of a
// pipe. 15 January 2027 is lunar 12/08 (ASCII 8, 初八).
TEST(CompactForms, TodayMarkedOnATerminalOnly) {
    const struct {
        std::vector<std::string> words;
        std::string mark;
        std::size_t mark_columns;
    } cases[] = {
        {{"-a", "2027"}, "8", 1},
        {{"-a", "-M", "-w", "-3", "-y", "2027", "-m", "2"}, "8", 1},
        {{"-u", "2027"}, "初八", 4},
        {{"-t", "-w", "-3", "dec", "2026"}, "初八", 4},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.words.back());
        FakePlatform piped;
        piped.now = date_of(2027, 1, 15);
        const Printed plain = run(piped, c.words);
        FakePlatform terminal;
        terminal.now = date_of(2027, 1, 15);
        terminal.output_at_terminal = true;
        terminal.variables["TERM"] = "xterm";
        const Printed marked = run(terminal, c.words);
        ASSERT_EQ(marked.status, 0);
        EXPECT_EQ(plain.out.find(on), std::string::npos);
        const std::vector<std::string> lines = lines_of(marked.out);
        std::size_t marked_lines = 0;
        for (std::size_t i = 0; i + 1 < lines.size(); ++i) {
            const std::size_t at = lines[i].find(on + "15" + off);
            if (at == std::string::npos) continue;
            ++marked_lines;
            // Both right-aligned to the end of the day's columns.
            const std::size_t mark_at = lines[i + 1].find(on + c.mark + off);
            ASSERT_NE(mark_at, std::string::npos) << lines[i + 1];
            EXPECT_EQ(columns_before(lines[i + 1], mark_at) + c.mark_columns, columns_before(lines[i], at) + 2)
                << lines[i + 1];
        }
        EXPECT_EQ(marked_lines, 1u) << marked.out;
        std::string unmarked = marked.out;
        for (const std::string& code : {on, off})
            for (std::size_t at; (at = unmarked.find(code)) != std::string::npos;) unmarked.erase(at, code.size());
        EXPECT_EQ(unmarked, plain.out);
    }
}

// A compact cell names a lunar month as every other output does: 十一月 and
// 十二月 (a leap one 闰十一) are three characters, which run on over the next
// day's place after the blank of their own; that day, 初二, goes without its
// mark, and the day after it stands in its column. The week numbers' head is
// 週 in traditional characters under a Chinese locale.
TEST(CompactForms, ThreeCharacterMonthNamesTakeTheNextDaysPlace) {
    const struct {
        std::vector<std::string> words;
        const char* locale;
        const char* name;
        std::size_t cell_start;  // the columns before the cell of the month's first day
        const char* week_head;   // nullptr without week numbers
    } cases[] = {
        // 9 December 2026, a Wednesday: the third column of the second month, after 3 of week numbers.
        {{"-u", "-M", "-w", "-3", "dec", "2026"}, "C", "十一月", 40 + 3 + 2 * 5, "Wk"},
        {{"-t", "-M", "-w", "-3", "dec", "2026"}, "zh_TW.UTF-8", "十一月", 40 + 3 + 2 * 5, "週"},
        // 22 December 2033, a Thursday: the fifth column of the second month.
        {{"-t", "-3", "-y", "2033", "-m", "12"}, "C", "閏十一", 37 + 4 * 5, nullptr},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        FakePlatform platform;
        platform.variables["LANG"] = c.locale;
        const Printed printed = run(platform, c.words);
        ASSERT_EQ(printed.status, 0);
        const std::vector<std::string> lines = lines_of(printed.out);
        const auto line = std::ranges::find_if(lines, [&](const std::string& l) { return l.find(c.name) != l.npos; });
        ASSERT_NE(line, lines.end());
        const std::size_t at = line->find(c.name);
        EXPECT_EQ(columns_before(*line, at), c.cell_start + 1);
        // Blanks over the rest of the next day's place, then 初三 ending at its column's end.
        const std::size_t after = at + std::string(c.name).size();
        const std::size_t third = line->find("初三", after);
        ASSERT_NE(third, std::string::npos);
        EXPECT_EQ(line->substr(after, third - after).find_first_not_of(' '), std::string::npos);
        EXPECT_EQ(columns_before(*line, third) + 4, c.cell_start + 3 * 5);
        if (c.week_head != nullptr) {
            EXPECT_NE(lines[1].find(std::string(c.week_head) + "   "), std::string::npos);
        }
    }
}

// The locale's script, as a terminal of that locale shows it.
TEST(LocaleScript, UtfEightChineseLocalesChooseTheirScript) {
    const struct {
        std::string lc_all, lc_ctype, lang;
        OutputForm mode;
    } cases[] = {
        {"", "", "zh_CN.UTF-8", utf8_simplified_form},
        {"", "", "zh_SG.utf8", utf8_simplified_form},
        {"", "", "zh_CN.UTF-8@stroke", utf8_simplified_form},
        {"", "", "zh_TW.UTF-8", utf8_traditional_form},
        {"", "", "zh_HK.UTF-8", utf8_traditional_form},
        {"", "", "zh_MO.UTF-8", utf8_traditional_form},
        {"zh_TW.UTF-8", "zh_CN.UTF-8", "C", utf8_traditional_form},  // LC_ALL first
        {"", "zh_HK.UTF-8", "zh_CN.UTF-8", utf8_traditional_form},   // then LC_CTYPE
        {"C", "", "zh_CN.UTF-8", ascii_form},
        {"", "", "zh_CN.GB2312", ascii_form},  // not UTF-8: a terminal of GB codes
        {"", "", "zh_TW.Big5", ascii_form},
        {"", "", "zh_CN", ascii_form},
        {"", "", "zh.UTF-8", ascii_form},  // no territory, no script
        {"", "", "ja_JP.UTF-8", ascii_form},
        {"", "", "", ascii_form},
    };
    for (const auto& c : cases) {
        FakePlatform platform;
        if (!c.lc_all.empty()) platform.variables["LC_ALL"] = c.lc_all;
        if (!c.lc_ctype.empty()) platform.variables["LC_CTYPE"] = c.lc_ctype;
        if (!c.lang.empty()) platform.variables["LANG"] = c.lang;
        EXPECT_EQ(locale_text_form(platform), c.mode) << c.lc_all << " " << c.lc_ctype << " " << c.lang;
    }
}

// In a UTF-8 locale of any language the ASCII calendar and its agenda print
// the notes' own characters in UTF-8, its grid still ASCII; in another
// locale, "?" for what ASCII lacks. The first of LC_ALL, LC_CTYPE and LANG
// that is set decides, as for the script.
TEST(LocaleScript, UtfEightLocalesOfAnyLanguageShowTheNotes) {
    const struct {
        std::string lc_all, lc_ctype, lang;
        bool utf8;
    } cases[] = {
        {"", "", "en_US.UTF-8", true},
        {"", "", "de_DE.utf8", true},
        {"", "", "C.UTF-8", true},
        {"", "", "fr_FR.UTF-8@euro", true},
        {"", "en_GB.UTF-8", "C", true},           // LC_CTYPE before LANG
        {"C", "en_GB.UTF-8", "en_US.UTF-8", false},  // LC_ALL first
        {"", "", "en_US.ISO-8859-1", false},
        {"", "", "en_US", false},
        {"", "", "C", false},
        {"", "", "POSIX", false},
        {"", "", "", false},
    };
    const std::string note = "01/28 奶奶生日 José\n";
    for (const auto& c : cases) {
        SCOPED_TRACE(c.lc_all + " " + c.lc_ctype + " " + c.lang);
        FakePlatform platform;
        testing::RunOptions options;
        options.files["family.ini"] = note;
        if (!c.lc_all.empty()) platform.variables["LC_ALL"] = options.environment["LC_ALL"] = c.lc_all;
        if (!c.lc_ctype.empty()) platform.variables["LC_CTYPE"] = options.environment["LC_CTYPE"] = c.lc_ctype;
        options.environment["LANG"] = c.lang;
        if (!c.lang.empty()) platform.variables["LANG"] = c.lang;
        EXPECT_EQ(locale_is_utf8(platform), c.utf8);
        const std::string shown = c.utf8 ? "奶奶生日 José" : "???? Jos?";
        const auto month = testing::run_moonleaf({"-a", "-y", "2026", "-m", "1", "-r", "family.ini"}, options);
        EXPECT_NE(month.out.find("28 Wed  L12/10   " + shown + "\n"), std::string::npos) << month.out;
        EXPECT_NE(month.out.find("January 2026"), std::string::npos);
        const auto agenda = testing::run_moonleaf({"-a", "-y", "2026", "-m", "1", "-n", "31", "-r", "family.ini"}, options);
        EXPECT_NE(agenda.out.find("2026-01-28 Wed  L12/10   " + shown + "\n"), std::string::npos) << agenda.out;
        const auto line = testing::run_moonleaf({"-1", "2026-01-28", "-r", "family.ini"}, options);
        EXPECT_NE(line.out.find(shown), std::string::npos) << line.out;
    }
}

// The locale chooses only when nothing else did: -a, or any mode of an option
// or a "Mode:" key, wins over it.
TEST(LocaleScript, AChosenModeWins) {
    const testing::TempDir dir;
    const std::string mode_key = dir.write("mode.ini", "Mode: A\n").string();
    const struct {
        std::vector<std::string> words;
        bool chinese;
    } cases[] = {
        {{"-y", "2027", "-m", "2"}, true},
        {{"-a", "-y", "2027", "-m", "2"}, false},
        {{"-r", mode_key, "-y", "2027", "-m", "2"}, false},
        {{"-u", "-a", "-y", "2027", "-m", "2"}, false},
    };
    for (const auto& c : cases) {
        FakePlatform platform;
        platform.variables["LANG"] = "zh_CN.UTF-8";
        const Printed printed = run(platform, c.words);
        EXPECT_EQ(printed.status, 0);
        EXPECT_EQ(printed.out.find("初二") != std::string::npos, c.chinese) << c.words.front();
    }
}

// -1: one line for today, or the first day of -m/-y, or the day of a date
// word, status 0; a day without a term or a note still has its line. The
// first day of a lunar month names the month and its length. In a Chinese
// locale the weekday is Chinese too (周四, 週四 in traditional characters);
// in any other the UTF-8 line keeps "Thu".
TEST(OneLine, TodayOrTheDayAsked) {
    const struct {
        std::vector<std::string> words;
        const char* locale;
        std::string line;
    } cases[] = {
        {{"-1"}, "C", "2027-09-16 Thu  L08/16   Wuxu day\n"},
        {{"-1", "-y", "2027", "-m", "2"}, "C", "2027-02-01 Mon  L12/25   Xinhai day\n"},
        {{"-1", "2027-02-04"}, "C", "2027-02-04 Thu  L12/28   Jiayin day  Lichun (Start of Spring)\n"},
        {{"-1", "2027-09-01"}, "C", "2027-09-01 Wed  L08/01   Guiwei day  8th lunar month begins (29 days)\n"},
        {{"-1"}, "zh_CN.UTF-8", "2027-09-16 周四 八月十六      戊戌日\n"},
        {{"-1"}, "zh_TW.UTF-8", "2027-09-16 週四 八月十六      戊戌日\n"},
        {{"-u", "-1"}, "en_US.UTF-8", "2027-09-16 Thu  八月十六      戊戌日\n"},
        {{"-1", "2027-09-30"}, "zh_CN.UTF-8", "2027-09-30 周四 九月初一      壬子日  九月小\n"},
        {{"-1", "2033-12-22"}, "zh_HK.UTF-8", "2033-12-22 週四 閏十一月初一  丁未日  閏十一月小\n"},
    };
    for (const auto& c : cases) {
        FakePlatform platform;
        platform.now = date_of(2027, 9, 16);
        platform.variables["LANG"] = c.locale;
        const Printed printed = run(platform, c.words);
        EXPECT_EQ(printed.status, 0);
        EXPECT_EQ(printed.out, c.line);
    }
}

// The one line and the three months are text forms: with pages, an iCalendar
// file, a desk calendar or an agenda the run would have to guess which of two
// documents was meant, and is refused before -o makes a file.
TEST(TerminalForms, OtherDocumentsAreRefused) {
    const struct {
        const char* form;
        const char* refusal;
    } forms[] = {
        {"-1", "moonleaf: -1 prints one line for a day; it does not go with -p, -l, -P, -i, -d or -n\n"},
        {"-3", "moonleaf: -3 prints three months as text; it does not go with -p, -l, -P, -i, -d or -n\n"},
    };
    const std::vector<std::vector<std::string>> others = {{"-p"}, {"-l"}, {"-P"}, {"-i"}, {"-d", "0"}, {"-n", "5"}};
    for (const auto& f : forms) {
        for (const auto& other : others) {
            for (const bool form_first : {true, false}) {
                std::vector<std::string> words = {"-y", "2027", "-m", "5", "-o", "cal.out"};
                const auto at = form_first ? words.end() : words.begin();
                words.insert(at, other.begin(), other.end());
                words.insert(form_first ? words.begin() : words.end(), f.form);
                testing::TempDir dir;
                testing::RunOptions options;
                options.working_directory = dir.path().string();
                const testing::RunResult result = testing::run_moonleaf(words, options);
                EXPECT_EQ(result.status, 1) << f.form << " " << other[0];
                EXPECT_EQ(result.err, f.refusal) << f.form << " " << other[0];
                EXPECT_FALSE(std::filesystem::exists(dir.path() / "cal.out")) << f.form << " " << other[0];
            }
        }
    }
}

}  // namespace
}  // namespace moonleaf
