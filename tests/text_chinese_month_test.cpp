/*
 * Checks the calendar's Chinese month line by line in GB, BIG-5, HZ and UTF-8. Most tests fill the
 * fixture's TextMonth by hand, choose a form with use_mode, call print_chinese_month, then read
 * the text back through output() and split it with lines_of. The style, the month and the growing
 * output file are shared by all turns of a loop within one test, so each turn notes the output's
 * size before it prints and looks only at what follows. The last test instead has print_month
 * build the grids from real dates.
 */
#include <gtest/gtest.h>

#include <string>

#include "text/chinese_month.h"
#include "text/month_grid.h"
#include "text/text_month.h"
#include "text_output_capture.h"

namespace moonleaf {
namespace {

using ChineseMonthTest = testing::TextOutputTest;
using testing::lines_of;
using testing::ba_zi_cell;
using testing::lunar_cell;
using testing::month_cell;
using testing::plain_cell;
using testing::term_cell;

// The characters these tests meet, with their GB 2312 and BIG-5 codes.
struct Character {
    const char* utf8;
    unsigned gb, big5;
};
// The key is the simplified character even for BIG-5: 闰 is looked up to get B67C, the code of 閏. A
// character used in an expected string through codes() needs a row here.
constexpr Character characters[] = {
    {"一", 0xD2BB, 0xA440}, {"二", 0xB6FE, 0xA447}, {"四", 0xCBC4, 0xA57C}, {"十", 0xCAAE, 0xA451},
    {"月", 0xD4C2, 0xA4EB}, {"初", 0xB3F5, 0xAAEC}, {"闰", 0xC8F2, 0xB67C}, {"夏", 0xCFC4, 0xAE4C},
    {"至", 0xD6C1, 0xA6DC}, {"处", 0xB4A6, 0xB342}, {"暑", 0xCAEE, 0xB4BB}, {"庚", 0xB8FD, 0xA9B0},
    {"寅", 0xD2FA, 0xB147}, {"辰", 0xB3BD, 0xA8B0}, {"辛", 0xD0C1, 0xA8AF}, {"巳", 0xCBC8, 0xA478},
    {"年", 0xC4EA, 0xA67E}, {"癸", 0xB9EF, 0xACD1}, {"亥", 0xBAA5, 0xA5E8},
};

// The codes of a run of characters (given in UTF-8) in the run's encoding.
std::string codes(const std::string& utf8, OutputForm mode) {
    std::string bytes;
    // Steps three bytes at a time, so the run may hold only characters that take three bytes in
    // UTF-8; a space or digit would put the following lookups out of step.
    for (std::size_t i = 0; i < utf8.size(); i += 3) {
        const std::string one = utf8.substr(i, 3);
        unsigned code = 0;
        for (const Character& c : characters)
            if (one == c.utf8) code = mode == big5_form ? c.big5 : c.gb;
        // Zero means that no table row matched. The test then fails naming the character, instead
        // of comparing against two zero bytes.
        EXPECT_NE(code, 0u) << one;
        // HZ is the GB code with the high bit of both bytes cleared: 四 is CBC4 in GB and 4B44, the
        // letters KD, in HZ. The ~{ and ~} are left to the caller.
        if (mode == hz_form) code &= 0x7F7F;
        bytes += static_cast<char>(code >> 8);
        bytes += static_cast<char>(code & 0xFF);
    }
    return bytes;
}

const std::string weekday_line = "Sunday    Monday    Tuesday   Wednesday Thursday  Friday    Saturday";

// One row with each kind of cell: month start, lunar day, solar term, leap
// month start, three-character month name, leap month with it, empty cell.
void fill_sample_row(TextMonth& text) {
    // Only columns 0 to 5 of the first row are set; the tests rely on column 6 and the other five
    // rows still being empty.
    auto& row = text.grid[0];
    row[0] = month_cell(1, 4, false);
    row[1] = lunar_cell(2, 2);
    row[2] = term_cell(13, 14);
    row[3] = month_cell(14, 4, true);
    row[4] = month_cell(15, 11, false);
    row[5] = month_cell(16, 11, true);
}

// The year and month pillars of a day of May 2000 as the only ones a Ba Zi
// title shows: Geng-Chen, Xin-Si.
void set_geng_chen_xin_si(TextMonth& text, bool leap = false) { text.pillars = {PillarsFrom{1, {6, 4, 7, 5}, leap}}; }

TEST_F(ChineseMonthTest, GbAndBig5CellsAreTenBytesButForLongLeapMonths) {
    for (OutputForm mode : {gb_form, big5_form}) {
        use_mode(mode);
        // Taken before printing, because output() returns everything written since the test began,
        // including the earlier form's calendar.
        const std::size_t start = output().size();
        fill_sample_row(text());
        print_chinese_month(out(), style, 2020, 5, text());
        const auto lines = lines_of(output().substr(start));
        ASSERT_EQ(lines.size(), 12u);
        EXPECT_EQ(lines[2], std::string(32, ' ') + "May 2020");
        EXPECT_EQ(lines[4], weekday_line);
        auto c = [mode](const char* text) { return codes(text, mode); };
        // A cell is a two-column day, a space, two bytes a character, then padding to ten: 3 + 4 +
        // 3 for 四月, 3 + 6 + 1 for 闰四月. 闰十一月 takes 3 + 8 = 11 and gets no padding, so this row is
        // 71 bytes long.
        EXPECT_EQ(lines[6], " 1 " + c("四月") + "   " + " 2 " + c("初二") + "   " + "13 " + c("处暑") + "   " +
                                "14 " + c("闰") + c("四月") + " " + "15 " + c("十一月") + " " + "16 " + c("闰") +
                                c("十一月") + std::string(10, ' '));
        for (int row = 1; row < 6; ++row) EXPECT_EQ(lines[static_cast<std::size_t>(6 + row)], std::string(70, ' '));
    }
}

// A UTF-8 character is three bytes but two columns: the cells are padded by
// columns to the places where the GB cells stand.
TEST_F(ChineseMonthTest, Utf8CellsAreTenColumnsButForLongLeapMonths) {
    const struct {
        OutputForm mode;
        const char* row;
    } cases[] = {
        {utf8_simplified_form, " 1 四月    2 初二   13 处暑   14 闰四月 15 十一月 16 闰十一月"},
        {utf8_traditional_form, " 1 四月    2 初二   13 處暑   14 閏四月 15 十一月 16 閏十一月"},
    };
    for (const auto& c : cases) {
        use_mode(c.mode);
        const std::size_t start = output().size();
        fill_sample_row(text());
        print_chinese_month(out(), style, 2020, 5, text());
        const auto lines = lines_of(output().substr(start));
        ASSERT_EQ(lines.size(), 12u);
        EXPECT_EQ(lines[6], c.row + std::string(10, ' ')) << static_cast<int>(c.mode.encoding);
        for (int row = 1; row < 6; ++row) EXPECT_EQ(lines[static_cast<std::size_t>(6 + row)], std::string(70, ' '));
    }
}

TEST_F(ChineseMonthTest, Utf8BaZiTitleAndCells) {
    style.bazi = true;
    set_geng_chen_xin_si(text(), true);
    // Stems and branches count from 0, so 6 and 2 are 庚寅, and 9 and 11 below are 癸亥. These two do
    // not follow each other in the cycle, so the row must come from the marks in the cells and not
    // from the date.
    cell(0, 0) = ba_zi_cell(20, 6, 2);
    cell(0, 1) = ba_zi_cell(21, 9, 11);
    use_mode(utf8_traditional_form);
    print_chinese_month(out(), style, 2000, 5, text());
    const auto lines = lines_of(output());
    ASSERT_EQ(lines.size(), 12u);
    EXPECT_EQ(lines[2], std::string(22, ' ') + "May 2000  [庚辰年 閏辛巳月]");
    EXPECT_EQ(lines[6], "20 庚寅   21 癸亥   " + std::string(50, ' '));
}

TEST_F(ChineseMonthTest, HzBracketsEncloseEachAnnotation) {
    use_mode(hz_form);
    fill_sample_row(text());
    print_chinese_month(out(), style, 2020, 5, text());
    const auto lines = lines_of(output());
    ASSERT_EQ(lines.size(), 12u);
    auto c = [](const char* text) { return codes(text, hz_form); };
    // The opening bracket takes the place of the space after the day, and no padding follows the
    // closing one: 四月 comes to 2 + 2 + 4 + 2 = 10 bytes, 闰四月 to 12 and 闰十一月 to 14. Days and empty
    // cells stay outside the brackets as ASCII.
    EXPECT_EQ(lines[6], " 1~{" + c("四月") + "~}" + " 2~{" + c("初二") + "~}" + "13~{" + c("处暑") + "~}" + "14~{" +
                            c("闰") + c("四月") + "~}" + "15~{" + c("十一月") + "~}" + "16~{" + c("闰") + c("十一月") +
                            "~}" + std::string(10, ' '));
    for (int row = 1; row < 6; ++row) EXPECT_EQ(lines[static_cast<std::size_t>(6 + row)], std::string(70, ' '));
}

TEST_F(ChineseMonthTest, BaZiTitleAndCells) {
    style.bazi = true;
    const struct {
        OutputForm mode;
        int leap;
        std::string title, cells;
    } cases[] = {
        {gb_form, 0, std::string("[") + codes("庚辰年", gb_form) + " " + codes("辛巳月", gb_form) + "]",
         "20 " + codes("庚寅", gb_form) + "   " + "21 " + codes("癸亥", gb_form) + "   "},
        {big5_form, 1, std::string("[") + codes("庚辰年", big5_form) + " " + codes("闰辛巳月", big5_form) + "]",
         "20 " + codes("庚寅", big5_form) + "   " + "21 " + codes("癸亥", big5_form) + "   "},
        {hz_form, 0, std::string("[~{") + codes("庚辰年", hz_form) + "~} ~{" + codes("辛巳月", hz_form) + "~}]",
         "20~{" + codes("庚寅", hz_form) + "~}" + "21~{" + codes("癸亥", hz_form) + "~}"},
        {hz_form, 1, std::string("[~{") + codes("庚辰年", hz_form) + "~} ~{" + codes("闰辛巳月", hz_form) + "~}]",
         "20~{" + codes("庚寅", hz_form) + "~}" + "21~{" + codes("癸亥", hz_form) + "~}"},
    };
    for (const auto& c : cases) {
        use_mode(c.mode);
        set_geng_chen_xin_si(text(), c.leap != 0);
        const std::size_t start = output().size();
        cell(0, 0) = ba_zi_cell(20, 6, 2);
        cell(0, 1) = ba_zi_cell(21, 9, 11);
        print_chinese_month(out(), style, 2000, 5, text());
        const auto lines = lines_of(output().substr(start));
        ASSERT_EQ(lines.size(), 12u);
        // The title begins at column 22 in each case, although the leap character and the HZ
        // brackets make it longer.
        EXPECT_EQ(lines[2], std::string(22, ' ') + "May 2000  " + c.title) << static_cast<int>(c.mode.encoding);
        EXPECT_EQ(lines[6], c.cells + std::string(50, ' ')) << static_cast<int>(c.mode.encoding);
    }
}

// The Chinese title of a UTF-8 month names the Gregorian month of its first
// day and the lunar years of its first and last days, as the days were given:
// here a May whose days are made to span two lunar years.
TEST_F(ChineseMonthTest, TheChineseTitleNamesTheLunarYearsOfTheMonthsDays) {
    style.headings = HeadingLanguage::chinese;
    first_day().date = date_of(2020, 5, 1);
    first_day().lunar.year = 2020;
    last_day().date = date_of(2020, 5, 31);
    // Set for all the cases, but shown only in the one that turns on style.bazi.
    set_geng_chen_xin_si(text());
    const struct {
        OutputForm mode;
        // When it equals the first day's 2020 the year is named once; 2021 adds 辛丑年 牛年 after a
        // dot. The indent stays at 31 either way, and drops to 21 only with the Ba Zi title.
        int last_lunar_year;
        bool ba_zi;
        std::string title;
    } cases[] = {
        {utf8_simplified_form, 2020, false, std::string(31, ' ') + "2020年5月  庚子年 鼠年"},
        {utf8_simplified_form, 2021, false, std::string(31, ' ') + "2020年5月  庚子年 鼠年 · 辛丑年 牛年"},
        {utf8_traditional_form, 2021, false, std::string(31, ' ') + "2020年5月  庚子年 鼠年 · 辛丑年 牛年"},
        {utf8_traditional_form, 2020, true, std::string(21, ' ') + "2020年5月  庚子年 鼠年  [庚辰年 辛巳月]"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.title);
        use_mode(c.mode);
        style.bazi = c.ba_zi;
        last_day().lunar.year = static_cast<std::int16_t>(c.last_lunar_year);
        const std::size_t start = output().size();
        print_chinese_month(out(), style, 2020, 5, text());
        const auto lines = lines_of(output().substr(start));
        ASSERT_EQ(lines.size(), 12u);
        EXPECT_EQ(lines[2], c.title);
        // Each weekday is one character two columns wide plus eight spaces, which keeps the
        // ten-column step of the cells; nothing is padded after the last.
        EXPECT_EQ(lines[4], "日        一        二        三        四        五        六");
    }
}

// Each month is printed from its own grid: a four-row month after a six-row
// one has nothing left over in its last rows.
TEST_F(ChineseMonthTest, AMonthShowsOnlyItsOwnDays) {
    use_mode(gb_form);
    // July 2000 starts on a Saturday and has 31 days, so it reaches the sixth row. February 2015
    // is 28 days from a Sunday and fills exactly four.
    print_month(2000, 7);
    const std::size_t start = output().size();
    print_month(2015, 2);
    const auto lines = lines_of(output().substr(start));
    ASSERT_EQ(lines.size(), 12u);
    EXPECT_EQ(lines[10], std::string(70, ' '));
    EXPECT_EQ(lines[11], std::string(70, ' '));
    // The fourth row starts with the 22nd (1, 8, 15, 22), which shows that the blank lines after
    // it follow the month's real last row.
    EXPECT_EQ(lines[9].substr(0, 3), "22 ");
}

}  // namespace
}  // namespace moonleaf
