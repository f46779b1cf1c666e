#include <gtest/gtest.h>

#include "base/run_settings.h"
#include "calendar/day_notes.h"
#include "driver/resource_file.h"
#include "support/fake_platform.h"
#include "support/run_program.h"

namespace moonleaf {
namespace {

using testing::FakePlatform;

class ResourceFile : public ::testing::Test {
protected:
    void SetUp() override { testing::reset_program_state(); }
    // Reads the text as the resource file my.ini; returns what it wrote on the error stream.
    std::string read(const std::string& text) {
        const std::string path = dir.write("my.ini", text).string();
        EXPECT_EQ(read_resource_file(path), 0);
        std::string errors = fake.errors();
        // Show the messages with the short name the user would give.
        for (std::size_t at; (at = errors.find(path)) != std::string::npos;) errors.replace(at, path.size(), "my.ini");
        return errors;
    }
    FakePlatform fake;
    testing::TempDir dir;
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
        {"ml.pl: 3300\n", &RunSettings::paper_length, 3300},
        {"ML.PW: 2400\n", &RunSettings::paper_width, 2400},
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
        testing::reset_program_state();
        EXPECT_EQ(read(c.line), "") << c.line;
        EXPECT_EQ(settings.*c.field, c.value) << c.line;
    }
}

TEST_F(ResourceFile, ModeLetters) {
    const struct {
        const char* line;
        OutputMode mode;
    } cases[] = {
        {"Mode: PostScript\n", OutputMode::postscript}, {"Mode: hz\n", OutputMode::hz},
        {"Mode: HZ\n", OutputMode::ascii},              {"Mode: z\n", OutputMode::ascii},
        {"Mode: Z\n", OutputMode::hz},                  {"Mode:\n", OutputMode::ascii},
        {"Mode: b\n", OutputMode::big5},                {"Mode:\tGB\n", OutputMode::gb},
        {"mode: laser\n", OutputMode::pcl},             {"Mode: ascii\n", OutputMode::ascii},
    };
    for (const auto& c : cases) {
        testing::reset_program_state();
        settings.output_mode = OutputMode::gb;
        read(c.line);
        EXPECT_EQ(settings.output_mode, c.mode) << c.line;
    }
}

TEST_F(ResourceFile, CommentsBlankLinesAndUnknownCommands) {
    EXPECT_EQ(read("# a comment\n"
                   "   # indented comment\n"
                   "\n"
                   " \t \n"
                   "Year : 1995\n"
                   "Colour: red\n"
                   "Year: 1996\n"
                   "12/25 Christmas\n"
                   "   "),
              "File 'my.ini': Unknown command in line 5\n"
              "File 'my.ini': Unknown command in line 6\n"
              "File 'my.ini': Unknown command in line 9\n");
    EXPECT_EQ(settings.year, 1996);
    ASSERT_TRUE(day_notes.note_text[359].has_value());
    EXPECT_EQ(*day_notes.note_text[359], "Christmas");
}

TEST_F(ResourceFile, LongLinesAreReadInPiecesOf79) {
    // 79 characters of a comment, then 21 more that form a line of their own.
    const std::string long_comment = "#" + std::string(78, 'a') + std::string(21, 'b') + "\n";
    EXPECT_EQ(read(long_comment + "Year: 1990\n" + "# " + std::string(77, 'c') + "Year: 1980\n"),
              "File 'my.ini': Unknown command in line 2\n");
    EXPECT_EQ(settings.year, 1980);  // the piece after 79 characters starts with a key
}

TEST_F(ResourceFile, LinesOfExactly79CharactersKeepTheirCount) {
    const std::string line79 = "#" + std::string(78, 'x') + "\n";  // the feed is read as an empty line
    EXPECT_EQ(read(line79 + "bad\n"), "File 'my.ini': Unknown command in line 3\n");
}

TEST_F(ResourceFile, NulBytesEndTheLineText) {
    EXPECT_EQ(read(std::string("Year: 19\0" "99\n", 12) + std::string("\0garbage\n", 9)),
              "File 'my.ini': Unknown command in line 2\n");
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
        {"mc.dfs: 0\n", &RunSettings::date_size, 25, "File 'my.ini': mc.dfs in line 2 must be 1 to 594; keeping 25\n"},
        {"MC.DFS: -3\n", &RunSettings::date_size, 25, "File 'my.ini': mc.dfs in line 2 must be 1 to 594; keeping 25\n"},
        {"mc.dfs: 595\n", &RunSettings::date_size, 25, "File 'my.ini': mc.dfs in line 2 must be 1 to 594; keeping 25\n"},
        {"mc.dfs: 40000\n", &RunSettings::date_size, 25, "File 'my.ini': mc.dfs in line 2 must be 1 to 594; keeping 25\n"},
        {"mc.dfs: 65561\n", &RunSettings::date_size, 25,  // would wrap to 25: refused all the same
         "File 'my.ini': mc.dfs in line 2 must be 1 to 594; keeping 25\n"},
        {"mc.dfs: 1\n", &RunSettings::date_size, 1, ""},
        {"mc.dfs: 594\n", &RunSettings::date_size, 594, ""},
        {"mc.dfs: x\n", &RunSettings::date_size, 25, ""},  // no number: unchanged, as for every key
        {"mc.cfs: 0\n", &RunSettings::glyph_size, 24, "File 'my.ini': mc.cfs in line 2 must be 1 to 2475; keeping 24\n"},
        {"mc.cfs: 2476\n", &RunSettings::glyph_size, 24, "File 'my.ini': mc.cfs in line 2 must be 1 to 2475; keeping 24\n"},
        {"mc.cfs: 2475\n", &RunSettings::glyph_size, 2475, ""},
    };
    std::string earlier;  // the messages of the cases before
    for (const auto& c : cases) {
        testing::reset_program_state();
        const std::string all = read(std::string("# sizes\n") + c.line);
        EXPECT_EQ(all.substr(earlier.size()), c.message) << c.line;
        EXPECT_EQ(settings.*c.field, c.value) << c.line;
        earlier = all;
    }
}

// The earlier value is the one kept: a good line before the bad one stands.
TEST_F(ResourceFile, RefusedSizeKeepsTheEarlierValue) {
    EXPECT_EQ(read("mc.dfs: 30\nmc.dfs: 0\nmc.cfs: 40\nmc.cfs: -1\n"),
              "File 'my.ini': mc.dfs in line 2 must be 1 to 594; keeping 30\n"
              "File 'my.ini': mc.cfs in line 4 must be 1 to 2475; keeping 40\n");
    EXPECT_EQ(settings.date_size, 30);
    EXPECT_EQ(settings.glyph_size, 40);
}

TEST_F(ResourceFile, MissingFile) {
    EXPECT_EQ(read_resource_file((dir.path() / "absent.ini").string()), 1);
    EXPECT_EQ(fake.errors(), "");
}

}  // namespace
}  // namespace moonleaf
