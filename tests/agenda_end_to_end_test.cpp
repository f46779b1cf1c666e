// The agenda of the built program: what the days bring, one line each and in
// date order, across a Gregorian and a lunar new year, a leap month and a
// twelfth month of 29 days; found by grep, and the same in every code once
// Python's codecs have read it.
#include <gtest/gtest.h>

#include <algorithm>
#include <sstream>
#include <string>
#include <vector>

#include "support/run_program.h"

namespace moonleaf {
namespace {

using testing::run_command;
using testing::run_moonleaf;
using testing::RunOptions;

const std::string festivals = MOONLEAF_SOURCE_DIR "/data/festivals-en.ini";

constexpr const char* family = "L08/15 Auntie Lan (born on Mid-Autumn)\n01/01 Resolutions\n";

std::vector<std::string> lines_of(const std::string& text) {
    std::vector<std::string> lines;
    std::istringstream in(text);
    for (std::string line; std::getline(in, line);) lines.push_back(line);
    return lines;
}

// "moonleaf -n 400 -r festivals.ini | grep Mid-Autumn" tells when the next
// ones are; a family note on the same day stands under the festival's.
TEST(Agenda, GrepFindsTheNextMidAutumn) {
    testing::TempDir dir;
    dir.write("family.ini", family);
    const std::string command = "'" + std::string(MOONLEAF_BINARY) + "' -y 2027 -m 9 -n 400 -r '" + festivals +
                                "' -r family.ini | grep Mid-Autumn";
    const auto found = run_command({"/bin/sh", "-c", command}, "", dir.path().string());
    EXPECT_EQ(found.status, 0);
    EXPECT_EQ(found.err, "");
    EXPECT_EQ(found.out,
              "2027-09-15 Wed  L08/15   Mid-Autumn Festival *\n"
              "2027-09-15 Wed  L08/15   Auntie Lan (born on Mid-Autumn)\n"
              "2028-10-03 Tue  L08/15   Mid-Autumn Festival *\n"
              "2028-10-03 Tue  L08/15   Auntie Lan (born on Mid-Autumn)\n");
}

TEST(Agenda, AcrossTheNewYearsAndALeapMonth) {
    RunOptions options;
    options.files["family.ini"] = family;
    const auto run = run_moonleaf({"-y", "2027", "-m", "12", "-n", "240", "-r", festivals, "-r", "family.ini"}, options);
    ASSERT_EQ(run.status, 0);
    EXPECT_EQ(run.err, "");
    const std::vector<std::string> lines = lines_of(run.out);
    // In date order, to the last of the 240 days, and within 80 columns.
    EXPECT_TRUE(std::ranges::is_sorted(lines, [](const std::string& a, const std::string& b) {
        return a.substr(0, 10) < b.substr(0, 10);
    }));
    EXPECT_EQ(lines.front().substr(0, 10), "2027-12-07");  // Daxue, the first thing December brings
    EXPECT_LE(lines.back().substr(0, 10), "2028-07-27");
    for (const std::string& line : lines) EXPECT_LE(line.size(), 80u) << line;
    // Each in the order the day brings them: the month, the term, the notes;
    // a month's length is the days to the next month's line (L12/01 to
    // L01/01: 29).
    const std::vector<std::string> expected = {
        "2027-12-22 Wed  L11/25   Dongzhi (Winter Solstice)",
        "2027-12-28 Tue  L12/01   12th lunar month begins (29 days)",
        "2028-01-01 Sat  L12/05   Resolutions",  // the family's note of the next Gregorian year
        "2028-01-04 Tue  L12/08   Laba",        // a lunar note of the next Gregorian year
        "2028-01-25 Tue  L12/29   New Year's Eve *",  // L12/30 in a month of 29 days
        "2028-01-26 Wed  L01/01   1st lunar month begins (30 days)",
        "2028-01-26 Wed  L01/01   Spring Festival *",
        "2028-05-28 Sun  L05/05   Dragon Boat Festival *",
        "2028-06-23 Fri  L05R/01  leap 5th lunar month begins (29 days)",
        "2028-07-22 Sat  L06/01   6th lunar month begins (29 days)",
    };
    auto at = lines.begin();
    for (const std::string& line : expected) {
        at = std::find(at, lines.end(), line);
        EXPECT_NE(at, lines.end()) << line;
        if (at == lines.end()) break;
    }
    // The leap month's fifth day is no Dragon Boat Festival.
    EXPECT_EQ(std::ranges::count_if(lines, [](const std::string& l) { return l.ends_with("Dragon Boat Festival *"); }),
              1);
}

// The Chinese codes read back as the UTF-8 agenda of their script: the same
// days, the same columns.
TEST(Agenda, ChineseCodesReadAsTheUtfEightAgenda) {
    const auto utf8 = [](const char* option) {
        return run_moonleaf({option, "-y", "2027", "-m", "12", "-n", "90", "-r", festivals}).out;
    };
    const std::string simplified = utf8("-u");
    EXPECT_NE(simplified.find("2027-12-22 Wed  \xe5\x8d\x81\xe4\xb8\x80\xe6\x9c\x88\xe5\xbb\xbf\xe4\xba\x94    "
                              "\xe5\x86\xac\xe8\x87\xb3\n"),  // 十一月廿五 冬至
              std::string::npos)
        << simplified;
    const struct {
        const char* option;
        const char* codec;
        const char* same_as;
    } codes[] = {{"-g", "gb2312", "-u"}, {"-z", "hz", "-u"}, {"-b", "big5", "-t"}};
    for (const auto& code : codes) {
        const auto run = run_moonleaf({code.option, "-y", "2027", "-m", "12", "-n", "90", "-r", festivals});
        ASSERT_EQ(run.status, 0);
        const auto decoded = testing::decoded_by_python(run.out, code.codec);
        ASSERT_EQ(decoded.status, 0) << code.codec << ": " << decoded.err;
        EXPECT_EQ(decoded.out, utf8(code.same_as)) << code.codec;
    }
}

}  // namespace
}  // namespace moonleaf
