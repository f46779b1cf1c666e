// Today's cell in reverse video: which runs mark it, and how the marked cell
// sits in its row in every text form.
#include <gtest/gtest.h>

#include <string>

#include "driver/today_mark.h"
#include "support/fake_platform.h"
#include "text/text_month.h"
#include "text_output_capture.h"

namespace moonleaf {
namespace {

using TodayMarkTest = testing::TextOutputTest;
using testing::lines_of;

const std::string on = "\x1b[7m";
const std::string off = "\x1b[27m";

std::string without_marks(std::string line) {
    for (const std::string& mark : {on, off})
        for (std::size_t at; (at = line.find(mark)) != std::string::npos;) line.erase(at, mark.size());
    return line;
}

// 23 December 2026, lunar day 15, in the fourth row (the 20th to the 26th). The marks
// stand around the whole cell, from its day number to the end of its
// annotation, and change nothing else.
TEST_F(TodayMarkTest, TodaysCellInEveryFormButHz) {
    const struct {
        OutputForm mode;
        std::string cell;  // the marked cell as written
    } cases[] = {
        {ascii_form, "23 [15]   "},
        {utf8_simplified_form, "23 十五   "},
        {utf8_traditional_form, "23 十五   "},
        {gb_form, "23 \xCA\xAE\xCE\xE5   "},
        {big5_form, "23 \xA4\x51\xA4\xAD   "},
    };
    for (const auto& c : cases) {
        for (bool bazi : {false, true}) {
            use_mode(c.mode);
            style.bazi = bazi;
            style.today_mark.reset();
            std::size_t start = output().size();
            print_month(2026, 12);
            const std::string plain = output().substr(start);

            style.today_mark = date_of(2026, 12, 23);
            start = output().size();
            print_month(2026, 12);
            const auto marked = lines_of(output().substr(start));
            const auto plain_lines = lines_of(plain);
            // A Ba Zi heading has a second line: the 11th lunar month begins on 9 December.
            const std::size_t fourth_row = bazi ? 10 : 9;
            ASSERT_EQ(marked.size(), plain_lines.size());
            for (std::size_t i = 0; i < marked.size(); ++i) {
                EXPECT_EQ(without_marks(marked[i]), plain_lines[i]) << static_cast<int>(c.mode.encoding) << " line " << i;
                EXPECT_EQ(marked[i] != plain_lines[i], i == fourth_row) << static_cast<int>(c.mode.encoding) << " line " << i;
            }
            const std::string& row = marked[fourth_row];
            const std::size_t begin = row.find(on);
            ASSERT_NE(begin, std::string::npos);
            EXPECT_EQ(row.substr(0, begin), plain_lines[fourth_row].substr(0, begin)) << static_cast<int>(c.mode.encoding);
            EXPECT_EQ(row.substr(begin + on.size(), 2), "23");
            const std::size_t end = row.find(off);
            ASSERT_NE(end, std::string::npos);
            EXPECT_EQ(row.compare(end + off.size(), 3, "24 "), 0) << static_cast<int>(c.mode.encoding);
            if (!bazi) {
                EXPECT_EQ(row.substr(begin + on.size(), end - begin - on.size()), c.cell);
            }
        }
    }
}

TEST_F(TodayMarkTest, HzAndOtherMonthsStayPlain) {
    style.today_mark = date_of(2026, 12, 23);
    for (OutputForm mode : {hz_form, ascii_form, gb_form}) {
        use_mode(mode);
        const std::size_t start = output().size();
        // HZ is plain; so are the same month of another year and another month.
        if (mode == hz_form) print_month(2026, 12);
        print_month(2025, 12);
        print_month(2026, 11);
        EXPECT_EQ(output().find('\x1b', start), std::string::npos) << static_cast<int>(mode.encoding);
    }
}

// Only standard output on a terminal that shows reverse video gets the mark.
TEST(TodayMark, OnlyForATerminalThatShowsIt) {
    const struct {
        bool terminal;
        const char* term;  // null: unset
        const char* no_color;
        bool output_file;
        bool marked;
    } cases[] = {
        {true, "xterm-256color", nullptr, false, true},
        {true, "screen", nullptr, false, true},
        {false, "xterm", nullptr, false, false},    // a file or a pipe
        {true, "dumb", nullptr, false, false},
        {true, "", nullptr, false, false},
        {true, nullptr, nullptr, false, false},
        {true, "xterm", "1", false, false},
        {true, "xterm", "", false, true},           // empty counts as unset
        {true, "xterm", nullptr, true, false},      // -o, even on a terminal
    };
    for (const auto& c : cases) {
        testing::FakePlatform fake;
        fake.now = date_of(2027, 2, 28);
        fake.output_at_terminal = c.terminal;
        if (c.term) fake.variables["TERM"] = c.term;
        if (c.no_color) fake.variables["NO_COLOR"] = c.no_color;
        RunSettings run;
        if (c.output_file) run.output_path = "calendar.txt";
        const std::optional<Date> mark = today_mark(run, fake);
        ASSERT_EQ(mark.has_value(), c.marked)
            << c.terminal << " " << (c.term ? c.term : "(unset)") << " NO_COLOR=" << (c.no_color ? c.no_color : "(unset)");
        if (mark) {
            EXPECT_EQ(*mark, date_of(2027, 2, 28));
        }
    }
}

}  // namespace
}  // namespace moonleaf
