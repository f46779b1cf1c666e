// Notes in the text calendars: each noted day marked in the blank after its
// number, the grid's columns unchanged, and the month's notes under the grid,
// read back through Python's codecs and, for UTF-8, on a terminal.
#include <gtest/gtest.h>

#include <sstream>
#include <string>
#include <vector>

#include "support/run_program.h"
#include "support/tmux_screen.h"

namespace moonleaf {
namespace {

using testing::run_command;
using testing::run_moonleaf;
using testing::RunOptions;
using testing::TempDir;

constexpr const char* family =
    "L08/15 Auntie Lan \xe4\xb8\xad\xe7\xa7\x8b\xe7\x94\x9f\xe6\x97\xa5\n"  // 中秋生日
    "09/21 Dentist \xf0\x9f\x8e\x82\n"  // a cake no Chinese encoding has
    "09/22*\n";

std::vector<std::string> lines_of(const std::string& text) {
    std::vector<std::string> lines;
    std::istringstream in(text);
    for (std::string line; std::getline(in, line);) lines.push_back(line);
    return lines;
}

// The document decoded by Python's codec, as UTF-8.
std::string decoded(const std::string& document, const char* codec) {
    const auto result = testing::decoded_by_python(document, codec);
    EXPECT_EQ(result.status, 0) << codec << ' ' << result.err;
    return result.out;
}

TEST(TextCalendarNotes, EveryTextModeMarksAndListsTheNotes) {
    const std::string festivals = MOONLEAF_SOURCE_DIR "/data/festivals-en.ini";
    RunOptions options;
    options.files["family.ini"] = family;
    const struct {
        const char* option;
        const char* codec;
        const char* mid_autumn;  // the lunar date as the list writes it
        const char* auntie;
        const char* dentist;
        bool marks;  // an HZ cell has no blank to give
    } modes[] = {
        {"-a", "ascii", "L08/15 ", "Auntie Lan ????", "Dentist ?", true},
        {"-u", "utf-8", "\xe5\x85\xab\xe6\x9c\x88\xe5\x8d\x81\xe4\xba\x94", "Auntie Lan \xe4\xb8\xad\xe7\xa7\x8b\xe7\x94\x9f\xe6\x97\xa5", "Dentist \xf0\x9f\x8e\x82", true},
        {"-g", "gb2312", "\xe5\x85\xab\xe6\x9c\x88\xe5\x8d\x81\xe4\xba\x94", "Auntie Lan \xe4\xb8\xad\xe7\xa7\x8b\xe7\x94\x9f\xe6\x97\xa5", "Dentist ?", true},
        {"-b", "big5", "\xe5\x85\xab\xe6\x9c\x88\xe5\x8d\x81\xe4\xba\x94", "Auntie Lan \xe4\xb8\xad\xe7\xa7\x8b\xe7\x94\x9f\xe6\x97\xa5", "Dentist ?", true},
        {"-z", "hz", "\xe5\x85\xab\xe6\x9c\x88\xe5\x8d\x81\xe4\xba\x94", "Auntie Lan \xe4\xb8\xad\xe7\xa7\x8b\xe7\x94\x9f\xe6\x97\xa5", "Dentist ?", false},
    };
    for (const auto& m : modes) {
        SCOPED_TRACE(m.option);
        const auto plain = run_moonleaf({m.option, "-y", "2027", "-m", "9"});
        const auto noted = run_moonleaf({m.option, "-y", "2027", "-m", "9", "-r", festivals, "-r", "family.ini"}, options);
        ASSERT_EQ(noted.status, 0);
        EXPECT_EQ(noted.err, "");
        const std::vector<std::string> before = lines_of(decoded(plain.out, m.codec));
        const std::vector<std::string> after = lines_of(decoded(noted.out, m.codec));
        ASSERT_GT(after.size(), before.size());
        // The grid: the same lines, but for the mark in the blank after 15 (a
        // holiday and a note), 21 (a note) and 22 (a holiday without text).
        for (std::size_t i = 0; i < before.size(); ++i) {
            std::string expected = before[i];
            if (m.marks) {
                for (const auto& [day, mark] : {std::pair{"15 ", "15*"}, {"21 ", "21+"}, {"22 ", "22*"}}) {
                    const std::size_t at = expected.find(day);
                    if (at != std::string::npos && (at == 0 || expected[at - 1] == ' ')) expected.replace(at, 3, mark);
                }
            }
            EXPECT_EQ(after[i], expected) << i;
        }
        // Then a blank line and the notes in day order.
        const std::vector<std::string> list(after.begin() + static_cast<std::ptrdiff_t>(before.size()), after.end());
        ASSERT_EQ(list.size(), 5u);
        EXPECT_EQ(list[0], "");
        EXPECT_EQ(list[1], std::string("15 Wed  ") + m.mid_autumn + (m.mid_autumn[0] == 'L' ? "  " : "      ") +
                               "Mid-Autumn Festival *");
        EXPECT_TRUE(list[2].starts_with("15 Wed  ") && list[2].ends_with(m.auntie)) << list[2];
        EXPECT_TRUE(list[3].starts_with("21 Tue  ") && list[3].ends_with(m.dentist)) << list[3];
        EXPECT_TRUE(list[4].starts_with("22 Wed  ") && list[4].ends_with("Holiday *")) << list[4];
    }
}

TEST(TextCalendarNotes, UtfEightGridKeepsItsColumnsOnATerminal) {
    if (!testing::tmux_available()) GTEST_SKIP() << "no tmux";
    TempDir dir;
    dir.write("family.ini", family);
    const std::string command = std::string(MOONLEAF_BINARY) + " -u -y 2027 -m 9 -r " + dir.path().string() +
                                "/family.ini";
    testing::TmuxScreen noted(command);
    testing::TmuxScreen plain(std::string(MOONLEAF_BINARY) + " -u -y 2027 -m 9");
    ASSERT_TRUE(noted.ready() && plain.ready());
    // Saturday the 18th and the end of the row of the 15th stand where they stood.
    for (const char* text : {"18 ", "25 "}) {
        const testing::ScreenPosition with = noted.find(text);
        const testing::ScreenPosition without = plain.find(text);
        EXPECT_EQ(with.column, without.column) << text;
        EXPECT_EQ(with.line, without.line) << text;
    }
    const testing::ScreenPosition marked = noted.find("21+");
    const testing::ScreenPosition unmarked = plain.find("21 ");
    EXPECT_EQ(marked.column, unmarked.column);
    EXPECT_NE(noted.text().find("Dentist \xf0\x9f\x8e\x82"), std::string::npos) << noted.text();
}

}  // namespace
}  // namespace moonleaf
