#include <gtest/gtest.h>

#include <string>

#include "text/ascii_month.h"
#include "text/month_grid.h"
#include "text/text_month.h"
#include "text_output_capture.h"

namespace moonleaf {
namespace {

using AsciiMonthTest = testing::TextOutputTest;
using testing::lines_of;
using testing::ba_zi_cell;
using testing::lunar_cell;
using testing::month_cell;
using testing::plain_cell;
using testing::term_cell;

const std::string weekday_line = "Sunday    Monday    Tuesday   Wednesday Thursday  Friday    Saturday";
const std::string blank_cell(10, ' ');

TEST_F(AsciiMonthTest, CellsShowOneMarkInTenCharacters) {
    cell(0, 0) = term_cell(15, 10);  // summer solstice
    cell(0, 1) = month_cell(1, 5, false);  // fifth lunar month begins
    cell(0, 2) = month_cell(2, 4, true);  // leap fourth month begins
    cell(0, 3) = lunar_cell(20, 12);  // lunar day 12
    cell(0, 4) = plain_cell(9);  // a day without marks
    cell(1, 0) = month_cell(3, 12, false);
    cell(1, 1) = month_cell(4, 11, true);
    cell(1, 2) = lunar_cell(31, 30);
    cell(1, 3) = term_cell(5, 1);
    cell(1, 4) = term_cell(6, 24);
    print_ascii_month(out(), style, 2020, 6, text());

    const auto lines = lines_of(output());
    ASSERT_EQ(lines.size(), 12u);
    EXPECT_EQ(lines[6], "15 [XZ]    1 [ 5]Y   2 [ 4]R  20 [12]    9        " + blank_cell + blank_cell);
    EXPECT_EQ(lines[7], " 3 [12]Y   4 [11]R  31 [30]    5 [LC]    6 [DH]   " + blank_cell + blank_cell);
}

TEST_F(AsciiMonthTest, WholeMonthLayout) {
    cell(0, 1) = lunar_cell(1, 26);
    cell(4, 3) = lunar_cell(31, 28);
    print_ascii_month(out(), style, 2000, 5, text());

    const std::string printed = output();
    const std::string heading = "\n\n" + std::string(32, ' ') + "May 2000\n\n" + weekday_line + "\n\n";
    ASSERT_EQ(printed.substr(0, heading.size()), heading);
    const auto rows = lines_of(printed.substr(heading.size()));
    ASSERT_EQ(rows.size(), 6u);
    for (const std::string& row : rows) EXPECT_EQ(row.size(), 70u);
    EXPECT_EQ(rows[0].substr(10, 10), " 1 [26]   ");
    EXPECT_EQ(rows[4].substr(30, 10), "31 [28]   ");
    EXPECT_EQ(rows[5], std::string(70, ' '));
    EXPECT_EQ(printed.back(), '\n');
}

TEST_F(AsciiMonthTest, BaZiHeadingAndCells) {
    style.bazi = true;
    // The pillars of the first day of the month head the calendar, then a
    // change on a line of its own: Geng-Chen, Xin-Si, from the 4th Ren-Wu.
    text().pillars = {PillarsFrom{1, {6, 4, 7, 5}, false}, PillarsFrom{4, {6, 4, 8, 6}, false}};
    cell(0, 0) = ba_zi_cell(20, 6, 2);
    cell(0, 1) = ba_zi_cell(21, 9, 11);
    cell(0, 2) = ba_zi_cell(22, 0, 0);
    print_ascii_month(out(), style, 2000, 5, text());

    const auto lines = lines_of(output());
    ASSERT_EQ(lines.size(), 13u);
    EXPECT_EQ(lines[2], std::string(22, ' ') + "May 2000  [Ge]Year [Hf]Month");
    EXPECT_EQ(lines[3], std::string(25, ' ') + "from 4 [Ge]Year [Ig]Month");
    EXPECT_EQ(lines[7], "20 [Gc]   21 [Jl]   22 [Aa]   " + blank_cell + blank_cell + blank_cell + blank_cell);
}

// Whole months from the lunar calendar, as print_month writes them in ASCII.
TEST_F(AsciiMonthTest, FebruaryTwoThousandFifteen) {
    // The 1st is a Sunday and the month has 28 days, so two blank rows follow.
    // The lunar new year falls on Yushui, the 19th: the term is shown there
    // and the first month's mark moves to the 20th, lunar day 2.
    print_month(2015, 2);
    EXPECT_EQ(output(),
              "\n\n                           February 2015\n\n" + weekday_line + "\n\n" +
                  " 1 [13]    2 [14]    3 [15]    4 [LC]    5 [17]    6 [18]    7 [19]   \n"
                  " 8 [20]    9 [21]   10 [22]   11 [23]   12 [24]   13 [25]   14 [26]   \n"
                  "15 [27]   16 [28]   17 [29]   18 [30]   19 [YS]   20 [ 1]Y  21 [ 3]   \n"
                  "22 [ 4]   23 [ 5]   24 [ 6]   25 [ 7]   26 [ 8]   27 [ 9]   28 [10]   \n" +
                  std::string(70, ' ') + "\n" + std::string(70, ' ') + "\n");
}

TEST_F(AsciiMonthTest, LeapMonthStarts) {
    const struct {
        int year, month;
        std::size_t row;
        const char* line;
    } cases[] = {
        // The leap fourth month of 2020 begins on 23 May, three days after Xiaoman.
        {2020, 5, 9, "17 [25]   18 [26]   19 [27]   20 [XM]   21 [29]   22 [30]   23 [ 4]R  "},
        // The leap month after the second month of 2023 begins on 22 March, the day after Chunfen.
        {2023, 3, 9, "19 [28]   20 [29]   21 [CF]   22 [ 2]R  23 [ 2]   24 [ 3]   25 [ 4]   "},
        // The leap eleventh month of 2033 begins on 22 December, the day after Dongzhi.
        {2033, 12, 9, "18 [27]   19 [28]   20 [29]   21 [DZ]   22 [11]R  23 [ 2]   24 [ 3]   "},
    };
    for (const auto& c : cases) {
        const std::size_t start = output().size();
        print_month(static_cast<std::int16_t>(c.year), static_cast<std::int16_t>(c.month));
        const auto lines = lines_of(output().substr(start));
        ASSERT_EQ(lines.size(), 12u);
        EXPECT_EQ(lines[c.row], c.line) << c.year << "-" << c.month;
    }
}

TEST_F(AsciiMonthTest, BaZiMonthIsHeadedByItsFirstDayAndTheChange) {
    style.bazi = true;
    // 1 May 2000 lies in the third lunar month (Geng-Chen), and the fourth
    // (Xin-Si) begins on 4 May; the year is Geng-Chen. 1 January 2000 is a
    // Wu-Wu day, so 1 May, 121 days later, is a Ji-Wei day.
    print_month(2000, 5);
    const auto lines = lines_of(output());
    ASSERT_EQ(lines.size(), 13u);
    EXPECT_EQ(lines[2], std::string(22, ' ') + "May 2000  [Ge]Year [Ge]Month");
    EXPECT_EQ(lines[3], std::string(25, ' ') + "from 4 [Ge]Year [Hf]Month");
    EXPECT_EQ(lines[7], blank_cell + " 1 [Fh]    2 [Gi]    3 [Hj]    4 [Ik]    5 [Jl]    6 [Aa]   ");
    EXPECT_EQ(lines[11], "28 [Ck]   29 [Dl]   30 [Ea]   31 [Fb]   " + blank_cell + blank_cell + blank_cell);
    EXPECT_EQ(lines[12], std::string(70, ' '));
}

}  // namespace
}  // namespace moonleaf
