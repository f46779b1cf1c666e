#include <gtest/gtest.h>

#include <string>

#include "base/run_settings.h"
#include "calendar/day_info.h"
#include "text/chinese_month.h"
#include "text/month_grid.h"
#include "text_output_capture.h"

namespace moonleaf {
namespace {

using ChineseMonthTest = testing::TextOutputTest;
using testing::lines_of;

// The characters these tests meet, with their GB 2312 and BIG-5 codes.
struct Character {
    const char* utf8;
    unsigned gb, big5;
};
constexpr Character characters[] = {
    {"一", 0xD2BB, 0xA440}, {"二", 0xB6FE, 0xA447}, {"四", 0xCBC4, 0xA57C}, {"十", 0xCAAE, 0xA451},
    {"月", 0xD4C2, 0xA4EB}, {"初", 0xB3F5, 0xAAEC}, {"闰", 0xC8F2, 0xB67C}, {"夏", 0xCFC4, 0xAE4C},
    {"至", 0xD6C1, 0xA6DC}, {"处", 0xB4A6, 0xB342}, {"暑", 0xCAEE, 0xB4BB}, {"庚", 0xB8FD, 0xA9B0},
    {"寅", 0xD2FA, 0xB147}, {"辰", 0xB3BD, 0xA8B0}, {"辛", 0xD0C1, 0xA8AF}, {"巳", 0xCBC8, 0xA478},
    {"年", 0xC4EA, 0xA67E}, {"癸", 0xB9EF, 0xACD1}, {"亥", 0xBAA5, 0xA5E8},
};

// The codes of a run of characters (given in UTF-8) in the run's encoding.
std::string codes(const std::string& utf8, OutputMode mode) {
    std::string bytes;
    for (std::size_t i = 0; i < utf8.size(); i += 3) {
        const std::string one = utf8.substr(i, 3);
        unsigned code = 0;
        for (const Character& c : characters)
            if (one == c.utf8) code = mode == OutputMode::big5 ? c.big5 : c.gb;
        EXPECT_NE(code, 0u) << one;
        if (mode == OutputMode::hz) code &= 0x7F7F;
        bytes += static_cast<char>(code >> 8);
        bytes += static_cast<char>(code & 0xFF);
    }
    return bytes;
}

const std::string weekday_line = "Sunday    Monday    Tuesday   Wednesday Thursday  Friday    Saturday";

// One row with each kind of cell: month start, lunar day, solar term, leap
// month start, three-character month name, leap month with it, empty cell.
void fill_sample_row() {
    month_grid[0][0] = DayCell{1, 0, 4, 0, 0, 0};
    month_grid[0][1] = DayCell{2, 0, 0, 2, 0, 0};
    month_grid[0][2] = DayCell{13, 14, 0, 0, 0, 0};
    month_grid[0][3] = DayCell{14, 0, 84, 0, 0, 0};
    month_grid[0][4] = DayCell{15, 0, 11, 0, 0, 0};
    month_grid[0][5] = DayCell{16, 0, 91, 0, 0, 0};
}

TEST_F(ChineseMonthTest, GbAndBig5CellsAreTenBytesButForLongLeapMonths) {
    for (OutputMode mode : {OutputMode::gb, OutputMode::big5}) {
        use_mode(mode);
        const std::size_t start = output().size();
        fill_sample_row();
        print_chinese_month(2020, 5);
        const auto lines = lines_of(output().substr(start));
        ASSERT_EQ(lines.size(), 12u);
        EXPECT_EQ(lines[2], std::string(32, ' ') + "May 2020");
        EXPECT_EQ(lines[4], weekday_line);
        auto c = [mode](const char* text) { return codes(text, mode); };
        EXPECT_EQ(lines[6], " 1 " + c("四月") + "   " + " 2 " + c("初二") + "   " + "13 " + c("处暑") + "   " +
                                "14 " + c("闰") + c("四月") + " " + "15 " + c("十一月") + " " + "16 " + c("闰") +
                                c("十一月") + std::string(10, ' '));
        for (int row = 1; row < 6; ++row) EXPECT_EQ(lines[static_cast<std::size_t>(6 + row)], std::string(70, ' '));
    }
}

TEST_F(ChineseMonthTest, HzBracketsEncloseEachAnnotation) {
    use_mode(OutputMode::hz);
    fill_sample_row();
    print_chinese_month(2020, 5);
    const auto lines = lines_of(output());
    ASSERT_EQ(lines.size(), 12u);
    auto c = [](const char* text) { return codes(text, OutputMode::hz); };
    EXPECT_EQ(lines[6], " 1~{" + c("四月") + "~}" + " 2~{" + c("初二") + "~}" + "13~{" + c("处暑") + "~}" + "14~{" +
                            c("闰") + c("四月") + "~}" + "15~{" + c("十一月") + "~}" + "16~{" + c("闰") + c("十一月") +
                            "~}" + std::string(10, ' '));
    for (int row = 1; row < 6; ++row) EXPECT_EQ(lines[static_cast<std::size_t>(6 + row)], std::string(70, ' '));
}

TEST_F(ChineseMonthTest, BaZiTitleAndCells) {
    settings.bazi = 1;
    day_info.year_stem = 6;     // Geng
    day_info.year_branch = 4;   // Chen
    day_info.month_stem = 7;    // Xin
    day_info.month_branch = 5;  // Si
    const struct {
        OutputMode mode;
        int leap;
        std::string title, cells;
    } cases[] = {
        {OutputMode::gb, 0, std::string("[") + codes("庚辰年", OutputMode::gb) + " " + codes("辛巳月", OutputMode::gb) + "]",
         "20 " + codes("庚寅", OutputMode::gb) + "   " + "21 " + codes("癸亥", OutputMode::gb) + "   "},
        {OutputMode::big5, 1, std::string("[") + codes("庚辰年", OutputMode::big5) + " " + codes("闰辛巳月", OutputMode::big5) + "]",
         "20 " + codes("庚寅", OutputMode::big5) + "   " + "21 " + codes("癸亥", OutputMode::big5) + "   "},
        {OutputMode::hz, 0, std::string("[~{") + codes("庚辰年", OutputMode::hz) + "~} ~{" + codes("辛巳月", OutputMode::hz) + "~}]",
         "20~{" + codes("庚寅", OutputMode::hz) + "~}" + "21~{" + codes("癸亥", OutputMode::hz) + "~}"},
        {OutputMode::hz, 1, std::string("[~{") + codes("庚辰年", OutputMode::hz) + "~} ~{" + codes("闰辛巳月", OutputMode::hz) + "~}]",
         "20~{" + codes("庚寅", OutputMode::hz) + "~}" + "21~{" + codes("癸亥", OutputMode::hz) + "~}"},
    };
    for (const auto& c : cases) {
        use_mode(c.mode);
        day_info.leap = static_cast<std::int16_t>(c.leap);
        const std::size_t start = output().size();
        month_grid[0][0] = DayCell{20, 10, 0, 0, 7, 3};  // the term gives way to the day pillar
        month_grid[0][1] = DayCell{21, 0, 0, 5, 10, 12};
        print_chinese_month(2000, 5);
        const auto lines = lines_of(output().substr(start));
        ASSERT_EQ(lines.size(), 12u);
        EXPECT_EQ(lines[2], std::string(22, ' ') + "May 2000  " + c.title) << static_cast<int>(c.mode);
        EXPECT_EQ(lines[6], c.cells + std::string(50, ' ')) << static_cast<int>(c.mode);
    }
}

TEST_F(ChineseMonthTest, GridIsClearedAfterPrinting) {
    use_mode(OutputMode::gb);
    fill_sample_row();
    print_chinese_month(2020, 5);
    for (const auto& row : month_grid) {
        for (const DayCell& c : row) {
            EXPECT_EQ(c.day, 0);
            EXPECT_EQ(c.term, 0);
            EXPECT_EQ(c.month_mark, 0);
            EXPECT_EQ(c.lunar_day, 0);
        }
    }
}

}  // namespace
}  // namespace moonleaf
