// Weeks that start on Sunday or on Monday: the ISO week of a date, the
// columns of the days in the text calendars of every code, and the day
// cells, heads, weekend marks, small calendars and week numbers of the pages.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "calendar/gregorian.h"
#include "layouts/month_page.h"
#include "layouts/year_page.h"
#include "support/recording_device.h"
#include "text/text_month.h"
#include "text_output_capture.h"

namespace moonleaf {
namespace {

using testing::DeviceCall;
using testing::lines_of;
using testing::Op;

TEST(IsoWeek, KnownDays) {
    const struct {
        int year, month, day, week;
    } cases[] = {
        {2026, 12, 28, 53}, {2026, 12, 31, 53}, {2027, 1, 1, 53}, {2027, 1, 3, 53},  // 2026 has 53 weeks
        {2027, 1, 4, 1},    {2027, 9, 1, 35},   {2024, 12, 30, 1}, {2025, 1, 1, 1},  // 30 Dec 2024 is in 2025's week 1
        {2020, 12, 31, 53}, {2021, 1, 3, 53},   {2021, 1, 4, 1},   {2015, 12, 31, 53},
        {2016, 1, 3, 53},   {2008, 12, 29, 1},  {2005, 1, 2, 53},  {2007, 1, 1, 1},
        {1900, 1, 1, 1},    {2100, 12, 31, 52}, {1841, 1, 1, 53},  {2026, 3, 1, 9},
    };
    for (const auto& c : cases)
        EXPECT_EQ(iso_week_number(date_of(c.year, c.month, c.day)), c.week) << c.year << "-" << c.month << "-" << c.day;
}

// Months whose first day stands in each of the edge columns, with the rows
// their days take: a 31-day month that begins on a Sunday takes six rows
// Monday first; a 28-day February that begins on a Monday four.
struct GridCase {
    int year, month;
    int sunday_first_column, sunday_first_rows;
    int monday_first_column, monday_first_rows;
};
constexpr GridCase grid_cases[] = {
    {2027, 9, 3, 5, 2, 5},  // begins on a Wednesday
    {2026, 3, 0, 5, 6, 6},  // on a Sunday, 31 days
    {2026, 2, 0, 4, 6, 5},  // on a Sunday, 28 days
    {2027, 2, 1, 5, 0, 4},  // on a Monday, 28 days
    {2026, 8, 6, 6, 5, 6},  // on a Saturday, 31 days
};

struct Start {
    WeekStart start;
    const char* name;
};
constexpr Start starts[] = {{WeekStart::sunday, "Sunday first"}, {WeekStart::monday, "Monday first"}};

int first_column(const GridCase& c, WeekStart start) {
    return start == WeekStart::monday ? c.monday_first_column : c.sunday_first_column;
}
int rows_used(const GridCase& c, WeekStart start) {
    return start == WeekStart::monday ? c.monday_first_rows : c.sunday_first_rows;
}

// The columns a terminal shows a line in: a byte each in ASCII, GB, BIG-5
// and HZ (whose cells are ten bytes of the file), and in UTF-8 two for a
// Chinese character. Returns the text at each column start, as the index of
// its byte.
std::vector<std::size_t> column_bytes(const std::string& line, OutputForm mode) {
    std::vector<std::size_t> bytes;
    const bool utf8 = mode == utf8_simplified_form || mode == utf8_traditional_form;
    for (std::size_t i = 0; i < line.size();) {
        const auto lead = static_cast<unsigned char>(line[i]);
        if (!utf8 || lead < 0x80) {
            bytes.push_back(i++);
        } else {
            const std::size_t length = lead >= 0xF0 ? 4 : lead >= 0xE0 ? 3 : 2;
            bytes.push_back(i);
            bytes.push_back(i);  // a wide character takes two columns
            i += length;
        }
    }
    return bytes;
}

// The day number in the first two columns of each cell of a grid row, 0 for a cell without one.
std::vector<int> days_of_row(const std::string& line, OutputForm mode) {
    const std::vector<std::size_t> at = column_bytes(line, mode);
    std::vector<int> days;
    for (std::size_t column = 0; column < 70; column += 10) {
        int day = 0;
        if (column + 2 <= at.size()) {
            const std::string two = line.substr(at[column], 2);
            if (two.find_first_not_of(" 0123456789") == std::string::npos && two != "  ") day = std::stoi(two);
        }
        days.push_back(day);
    }
    return days;
}

class TextWeeks : public testing::TextOutputTest {};

TEST_F(TextWeeks, DayColumnsInEveryCode) {
    constexpr const char* english[] = {"Sunday    Monday    Tuesday   Wednesday Thursday  Friday    Saturday",
                                       "Monday    Tuesday   Wednesday Thursday  Friday    Saturday  Sunday"};
    constexpr const char* chinese[] = {"日        一        二        三        四        五        六",
                                       "一        二        三        四        五        六        日"};
    const struct {
        const char* name;
        OutputForm mode;
        bool chinese_heads;  // a Chinese locale's UTF-8 heads
    } codes[] = {
        {"ASCII", ascii_form, false},          {"GB", gb_form, false},
        {"HZ", hz_form, false},                {"BIG-5", big5_form, false},
        {"UTF-8", utf8_simplified_form, false}, {"UTF-8 traditional", utf8_traditional_form, false},
        {"UTF-8 zh_CN", utf8_simplified_form, true},
    };
    for (const auto& code : codes) {
        for (const Start& start : starts) {
            for (const GridCase& c : grid_cases) {
                const std::string what = std::string(code.name) + " " + start.name + " " + std::to_string(c.year) +
                                         "-" + std::to_string(c.month);
                style = RunStyle{};
                style.output = code.mode;
                style.headings = code.chinese_heads ? HeadingLanguage::chinese : HeadingLanguage::english;
                style.week_start = start.start;
                const std::size_t before = output().size();
                print_month(static_cast<std::int16_t>(c.year), static_cast<std::int16_t>(c.month));
                const std::vector<std::string> lines = lines_of(output().substr(before));
                // The title's two blank lines, the title, a blank, the heads, a blank, six rows.
                ASSERT_GE(lines.size(), 12u) << what;
                const std::size_t monday = start.start == WeekStart::monday ? 1 : 0;
                EXPECT_EQ(lines[4], code.chinese_heads ? chinese[monday] : english[monday]) << what;
                std::vector<int> expected(42, 0);
                const int length = month_length(c.year, c.month);
                for (int d = 1; d <= length; ++d)
                    expected[static_cast<std::size_t>(first_column(c, start.start) + d - 1)] = d;
                for (int row = 0; row < 6; ++row) {
                    const std::vector<int> days = days_of_row(lines[static_cast<std::size_t>(6 + row)], code.mode);
                    const std::vector<int> want(expected.begin() + row * 7, expected.begin() + row * 7 + 7);
                    EXPECT_EQ(days, want) << what << ", row " << row << ": " << lines[static_cast<std::size_t>(6 + row)];
                    const bool used = std::ranges::any_of(want, [](int d) { return d > 0; });
                    EXPECT_EQ(used, row < rows_used(c, start.start)) << what << ", row " << row;
                }
            }
        }
    }
}

// The draw_text calls of a size, such as the day numbers of the month page's cells.
std::vector<DeviceCall> texts_of_size(const testing::RecordingDevice& device, int size) {
    std::vector<DeviceCall> found;
    for (const DeviceCall& c : device.texts())
        if (c.size == size) found.push_back(c);
    return found;
}

const DeviceCall* text_at(const std::vector<DeviceCall>& calls, const std::string& text) {
    for (const DeviceCall& c : calls)
        if (c.text == text) return &c;
    return nullptr;
}

TEST(PageWeeks, MonthPageCellsHeadsAndWeekendMarks) {
    for (const Start& start : starts) {
        for (const GridCase& c : grid_cases) {
            const std::string what = std::string(start.name) + " " + std::to_string(c.year) + "-" + std::to_string(c.month);
            RunStyle layout;
            layout.week_start = start.start;
            testing::RecordingDevice device;
            print_month_page(
                device, PageContext{layout},
                {month_days(static_cast<std::int16_t>(c.year), static_cast<std::int16_t>(c.month), no_day_notes())});
            const CellLayout& cells = layout.month_cells();
            const std::vector<DeviceCall> numbers = texts_of_size(device, cells.date_size);
            const int length = month_length(c.year, c.month);
            ASSERT_EQ(static_cast<int>(numbers.size()), length) << what;
            for (int d = 1; d <= length; ++d) {
                const DeviceCall* n = text_at(numbers, std::to_string(d));
                ASSERT_NE(n, nullptr) << what << " day " << d;
                const int cell = first_column(c, start.start) + d - 1;
                EXPECT_EQ(n->x, (cell % 7) * cells.size.width + cells.date_dx) << what << " day " << d;
                EXPECT_EQ(n->y, (5 - cell / 7) * cells.size.height + cells.date_dy) << what << " day " << d;
                // Saturdays and Sundays are outlined wherever their columns stand.
                const int weekday = (first_column(c, WeekStart::sunday) + d - 1) % 7;
                EXPECT_EQ(n->outline, weekday == 0 || weekday == 6 ? 1 : 0) << what << " day " << d;
            }
            // The heads stand over their columns, left to right from the week's first day.
            std::vector<DeviceCall> heads = texts_of_size(device, 14);
            std::ranges::sort(heads, {}, &DeviceCall::x);
            std::vector<std::string> names;
            for (const DeviceCall& h : heads) names.push_back(h.text);
            const std::vector<std::string> monday_first = {"Monday", "Tuesday", "Wednesday", "Thursday",
                                                           "Friday", "Saturday", "Sunday"};
            std::vector<std::string> sunday_first = monday_first;
            std::ranges::rotate(sunday_first, sunday_first.end() - 1);
            EXPECT_EQ(names, start.start == WeekStart::monday ? monday_first : sunday_first) << what;
            // No week numbers unless asked for.
            EXPECT_TRUE(texts_of_size(device, 10).empty()) << what;
        }
    }
}

// The small calendars keep the page's week: 1 February 2026 is a Sunday and
// 1 April 2026 a Wednesday, both beside March 2026.
TEST(PageWeeks, SmallCalendarsTurnWithThePage) {
    const struct {
        WeekStart start;
        int february_column, april_column;
    } cases[] = {{WeekStart::sunday, 0, 3}, {WeekStart::monday, 6, 2}};
    for (const auto& c : cases) {
        RunStyle layout;
        layout.week_start = c.start;
        testing::RecordingDevice device;
        print_month_page(device, PageContext{layout}, {month_days(2026, 3, no_day_notes())});
        const std::vector<DeviceCall> small = texts_of_size(device, 8);
        // Slot 0 (February) starts at x 2085, slot 1 (April) 416 dots further; cells are 58 dots wide,
        // the number 10 dots in; the top row's numbers stand at y 5 + 5 * 46 + 10.
        std::vector<int> february_ones, april_ones;
        for (const DeviceCall& n : small) {
            if (n.text != "1" || n.y != 245) continue;
            (n.x < 2501 ? february_ones : april_ones).push_back((n.x - (n.x < 2501 ? 2085 : 2501) - 10) / 58);
        }
        EXPECT_EQ(february_ones, std::vector<int>{c.february_column});
        EXPECT_EQ(april_ones, std::vector<int>{c.april_column});
    }
}

// Each row that shows a day of the month is labelled with the ISO week of
// its Monday, on its numbers' baseline left of the grid, under "Wk".
TEST(PageWeeks, WeekNumbersLabelTheRows) {
    const struct {
        int year, month;
        WeekStart start;
        std::vector<std::string> labels;  // top row first
    } cases[] = {
        {2026, 3, WeekStart::monday, {"9", "10", "11", "12", "13", "14"}},
        // Sunday first, 1 March is a Sunday of week 9, but its row's Monday is in week 10.
        {2026, 3, WeekStart::sunday, {"10", "11", "12", "13", "14"}},
        {2027, 1, WeekStart::monday, {"53", "1", "2", "3", "4"}},
        // Sunday 31 January stands alone in the sixth row, beside Monday 1 February of week 5.
        {2027, 1, WeekStart::sunday, {"53", "1", "2", "3", "4", "5"}},
        {2026, 12, WeekStart::monday, {"49", "50", "51", "52", "53"}},
        {2027, 2, WeekStart::monday, {"5", "6", "7", "8"}},
    };
    for (const auto& c : cases) {
        const std::string what = std::to_string(c.year) + "-" + std::to_string(c.month);
        RunStyle layout;
        layout.week_start = c.start;
        layout.week_numbers = true;
        testing::RecordingDevice device;
        print_month_page(
            device, PageContext{layout},
            {month_days(static_cast<std::int16_t>(c.year), static_cast<std::int16_t>(c.month), no_day_notes())});
        std::vector<DeviceCall> labels = texts_of_size(device, 10);
        std::ranges::sort(labels, std::greater{}, &DeviceCall::y);
        ASSERT_EQ(labels.size(), c.labels.size() + 1) << what;
        EXPECT_EQ(labels[0].text, "Wk") << what;
        const CellLayout& cells = layout.month_cells();
        for (std::size_t row = 0; row < c.labels.size(); ++row) {
            const DeviceCall& label = labels[row + 1];
            EXPECT_EQ(label.text, c.labels[row]) << what << " row " << row;
            EXPECT_EQ(label.y, (5 - static_cast<int>(row)) * cells.size.height + cells.date_dy) << what;
            EXPECT_LT(label.x, 0) << what << ": left of the grid";
        }
    }
}

// The year page's twelve months turn too: 1 January 2027 is a Friday.
TEST(PageWeeks, YearPageMonths) {
    for (const Start& start : starts) {
        RunStyle layout;
        layout.week_start = start.start;
        testing::RecordingDevice device;
        draw_year_page(device, PageContext{layout}, months_of_year(2027, no_day_notes()));
        const std::vector<DeviceCall> texts = device.texts();
        // January is the first month drawn: its heads and numbers come first.
        const auto january_one = std::ranges::find_if(texts, [](const DeviceCall& c) { return c.text == "1"; });
        ASSERT_NE(january_one, texts.end());
        const int width = year_page_months.cells.size.width;
        EXPECT_EQ((january_one->x - year_page_months.cells.date_dx) / width,
                  start.start == WeekStart::monday ? 4 : 5)
            << start.name;
        const auto first_head = std::ranges::find_if(texts, [](const DeviceCall& c) { return c.x == 20; });
        ASSERT_NE(first_head, texts.end());
        EXPECT_EQ(first_head->text, start.start == WeekStart::monday ? "Mon" : "Sun") << start.name;
    }
}

}  // namespace
}  // namespace moonleaf
