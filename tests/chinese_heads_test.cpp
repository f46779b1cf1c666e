// Chinese heads of the UTF-8 calendars: which locales ask for them, and what
// the month's title and weekday lines then are, the grid unchanged.
#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

#include "driver/reader_locale.h"
#include "support/fake_platform.h"
#include "support/run_program.h"

namespace moonleaf {
namespace {

// The first variable that is not empty settles the answer even when it is not Chinese:
// LC_ALL=POSIX wins over a Chinese LANG. The language must be exactly "zh", ending there or at a
// separator, so "zhx" fails, while territory and character set make no difference.
TEST(ReaderLocale, TheFirstOfLcAllLcMessagesAndLangThatIsSetDecides) {
    const struct {
        std::map<std::string, std::string> variables;
        bool chinese;
    } cases[] = {
        {{}, false},
        {{{"LANG", "zh_CN.UTF-8"}}, true},
        {{{"LANG", "zh_TW.Big5"}}, true},
        {{{"LANG", "zh"}}, true},
        {{{"LANG", "zh@stroke"}}, true},
        {{{"LANG", "zu_ZA.UTF-8"}}, false},
        {{{"LANG", "zhx"}}, false},
        {{{"LANG", "C.UTF-8"}}, false},
        {{{"LANG", "en_US.UTF-8"}, {"LC_MESSAGES", "zh_CN.UTF-8"}}, true},
        {{{"LANG", "zh_CN.UTF-8"}, {"LC_MESSAGES", "de_DE.UTF-8"}}, false},
        {{{"LANG", "zh_CN.UTF-8"}, {"LC_MESSAGES", ""}}, true},  // empty counts as unset
        {{{"LC_ALL", "zh_HK.UTF-8"}, {"LC_MESSAGES", "C"}, {"LANG", "C"}}, true},
        {{{"LC_ALL", "POSIX"}, {"LANG", "zh_CN.UTF-8"}}, false},
        {{{"LC_ALL", ""}, {"LC_MESSAGES", ""}, {"LANG", "zh_SG.UTF-8"}}, true},
    };
    for (const auto& c : cases) {
        // A new platform for each case keeps one case's variables out of the next.
        testing::FakePlatform fake;
        fake.variables = c.variables;
        std::string shown;
        for (const auto& [name, value] : c.variables) shown += name + "=" + value + " ";
        EXPECT_EQ(locale_is_chinese(fake), c.chinese) << shown;
    }
}

// Runs the program with the given locale variables as the environment option; tests call
// run_moonleaf directly for the English counterpart.
testing::RunResult run_in(const std::map<std::string, std::string>& locale, const std::vector<std::string>& arguments) {
    testing::RunOptions options;
    options.environment = locale;
    return testing::run_moonleaf(arguments, options);
}

// Set through LC_ALL, which outranks the other two variables.
const std::map<std::string, std::string> chinese{{"LC_ALL", "zh_CN.UTF-8"}};

// The lines above the grid, and the grid.
struct Parts {
    // Title and weekday line, including the blank line that ends them.
    std::string heads;
    std::string grid;
};
// Needs a calendar that opens with two newlines and has a blank line after the title and another
// after the weekday line.
Parts split(const std::string& calendar) {
    // Starting at 2 skips the two opening newlines, so the first match is the blank line under the
    // title.
    const std::size_t weekdays = calendar.find("\n\n", 2);
    // The second blank line ends the weekday line; the + 2 in the return keeps it with the heads,
    // and the grid starts at its first week.
    const std::size_t grid = calendar.find("\n\n", weekdays + 2);
    return {calendar.substr(0, grid + 2), calendar.substr(grid + 2)};
}

// Each name is two columns wide and followed by eight spaces, which gives the ten-column step of
// "Sunday    Monday" in the English line. The closing blank line makes it match the end of the
// heads as split returns them.
const std::string weekdays = "日        一        二        三        四        五        六\n\n";

TEST(ChineseHeads, UtfEightCalendarsHeadInChineseAndKeepTheirGrid) {
    const struct {
        std::vector<std::string> arguments;
        std::string heads;
    } cases[] = {
        {{"-u", "-y", "2027", "-m", "9"}, "\n\n                               2027年9月  丁未年 羊年\n\n" + weekdays},
        // The Spring Festival falls on 6 February 2027: the month has two lunar years.
        {{"-u", "-y", "2027", "-m", "2"},
         "\n\n                               2027年2月  丙午年 马年 · 丁未年 羊年\n\n" + weekdays},
        {{"-t", "-y", "2026", "-m", "12"}, "\n\n                              2026年12月  丙午年 馬年\n\n" + weekdays},
        {{"-t", "-y", "2024", "-m", "2"},
         "\n\n                               2024年2月  癸卯年 兔年 · 甲辰年 龍年\n\n" + weekdays},
        // The first month of the table: its new year falls on 23 January 1841.
        {{"-u", "-y", "1841", "-m", "1"},
         "\n\n                               1841年1月  庚子年 鼠年 · 辛丑年 牛年\n\n" + weekdays},
        {{"-u", "-y", "2100", "-m", "12"}, "\n\n                              2100年12月  庚申年 猴年\n\n" + weekdays},
        // With Ba Zi the pillars follow, as after the English title: those
        // of the first day, then from the day of a change (the ninth lunar
        // month begins on 30 September).
        {{"-u", "-8", "-y", "2027", "-m", "9"},
         "\n\n                     2027年9月  丁未年 羊年  [丁未年 己酉月]\n"
         "                           30日 [丁未年 庚戌月]\n\n" +
             weekdays},
    };
    for (const auto& c : cases) {
        std::string shown;
        for (const std::string& a : c.arguments) shown += a + " ";
        const testing::RunResult heads = run_in(chinese, c.arguments);
        const testing::RunResult english = testing::run_moonleaf(c.arguments);
        ASSERT_EQ(heads.status, 0) << shown << heads.err;
        EXPECT_EQ(split(heads.out).heads, c.heads) << shown;
        EXPECT_EQ(split(heads.out).grid, split(english.out).grid) << shown;
        EXPECT_NE(split(english.out).heads, split(heads.out).heads) << shown;
    }
}

// Twelve months: each has its Chinese heads.
TEST(ChineseHeads, EveryMonthOfAYear) {
    // Month 0 prints all twelve months in one run.
    const std::string year = run_in(chinese, {"-u", "-y", "2027", "-m", "0"}).out;
    std::size_t count = 0;
    // Each search resumes just past the last match, so no weekday line is counted twice.
    for (std::size_t at = 0; (at = year.find(weekdays, at)) != std::string::npos; at += weekdays.size()) ++count;
    EXPECT_EQ(count, 12u);
    // With 年 before the number and 月 after it, month 1 cannot match 11, nor month 2 match 12.
    for (int month = 1; month <= 12; ++month)
        EXPECT_NE(year.find("2027年" + std::to_string(month) + "月  "), std::string::npos) << month;
}

// Other locales and the other codes keep the English heads, byte for byte.
TEST(ChineseHeads, EnglishHeadsOtherwise) {
    // The first four cases pair a Chinese locale with the other output codes; the last two pair -u
    // and -t with a locale that is not Chinese. In the last, LC_ALL=C.UTF-8 overrides a Chinese
    // LC_MESSAGES.
    const struct {
        std::map<std::string, std::string> locale;
        std::vector<std::string> arguments;
    } cases[] = {
        {chinese, {"-a", "-y", "2027", "-m", "9"}},
        {chinese, {"-g", "-y", "2027", "-m", "9"}},
        {chinese, {"-b", "-y", "2027", "-m", "9", "-8"}},
        {chinese, {"-z", "-y", "2027", "-m", "9"}},
        {{{"LC_ALL", "en_US.UTF-8"}}, {"-u", "-y", "2027", "-m", "9"}},
        {{{"LC_ALL", "C.UTF-8"}, {"LC_MESSAGES", "zh_CN.UTF-8"}}, {"-t", "-y", "2027", "-m", "9"}},
    };
    for (const auto& c : cases) {
        std::string shown;
        for (const std::string& a : c.arguments) shown += a + " ";
        const testing::RunResult run = run_in(c.locale, c.arguments);
        EXPECT_EQ(run.out, testing::run_moonleaf(c.arguments).out) << shown;
        // Equality alone would also hold if both runs printed Chinese heads, so the English
        // weekday names are looked for as well.
        EXPECT_NE(run.out.find("Sunday    Monday"), std::string::npos) << shown;
    }
    // LC_MESSAGES decides when LC_ALL is empty.
    EXPECT_NE(run_in({{"LC_ALL", ""}, {"LC_MESSAGES", "zh_TW.UTF-8"}}, {"-t", "-y", "2027", "-m", "9"}).out.find(weekdays),
              std::string::npos);
}

}  // namespace
}  // namespace moonleaf
