#include <gtest/gtest.h>

#include <chrono>
#include <cstdint>

#include "calendar/gregorian.h"
#include "calendar/lunar_date.h"
#include "calendar/lunar_year_table.h"

namespace moonleaf {
namespace {

// Every month that the lunar table touches, February 1840 to January 2101,
// against std::chrono: its first weekday, its length, and the day count of
// its first day, which must run on from the month before without a gap.
TEST(MonthShape, EveryMonthOfTheTableAgreesWithChrono) {
    using namespace std::chrono;
    std::int32_t count = -2;  // 1 February 1840, two days before the epoch
    int months = 0;
    for (year_month m = year{1840} / February; m <= year{2101} / January; m += std::chrono::months{1}) {
        const auto y = static_cast<std::int16_t>(static_cast<int>(m.year()));
        const auto n = static_cast<std::int16_t>(static_cast<unsigned>(m.month()));
        const MonthShape shape = month_shape(y, n);
        const sys_days first{m / 1};
        EXPECT_EQ(shape.first_weekday, static_cast<int>(weekday{first}.c_encoding())) << y << '-' << n;
        EXPECT_EQ(shape.length, static_cast<int>(static_cast<unsigned>((m / last).day()))) << y << '-' << n;
        EXPECT_EQ(month_length(y, n), shape.length) << y << '-' << n;
        EXPECT_EQ(days_since_lunar_epoch(first), count) << y << '-' << n;
        // 3 February 1840 was a Monday.
        EXPECT_EQ(shape.first_weekday, ((count + 1) % 7 + 7) % 7) << y << '-' << n;
        count += shape.length;
        ++months;
    }
    EXPECT_EQ(months, 11 + 260 * 12 + 1);
    // 29 January 2101, the day after the table, lies three days before the
    // 1 February that the count has reached.
    EXPECT_EQ(count - 3, lunar_year_starts.back());
}

TEST(MonthShape, FebruaryLengths) {
    const struct { int year, feb; } cases[] = {{1844, 29}, {1900, 28}, {2000, 29}, {2015, 28}, {2060, 29}, {2100, 28}};
    for (const auto& c : cases) EXPECT_EQ(month_shape(static_cast<std::int16_t>(c.year), 2).length, c.feb) << c.year;
}

TEST(MonthShape, MonthsOutsideTheYearLeaveEveryCellEmpty) {
    for (int month : {0, 13, -1}) {
        const MonthShape shape = month_shape(2000, static_cast<std::int16_t>(month));
        EXPECT_EQ(shape.length, 0);
        for (int cell = 0; cell < 42; ++cell) EXPECT_EQ(shape.day_in_cell(cell / 7, cell % 7), 0);
    }
}

TEST(MonthShape, CellsOfASixRowMonth) {
    const MonthShape july = month_shape(2000, 7);  // 1 July 2000 is a Saturday
    EXPECT_EQ(july.first_weekday, 6);
    EXPECT_EQ(july.day_in_cell(0, 5), 0);
    EXPECT_EQ(july.day_in_cell(0, 6), 1);
    EXPECT_EQ(july.day_in_cell(5, 1), 31);
    EXPECT_EQ(july.day_in_cell(5, 2), 0);
}

TEST(NoteSlot, CommonYearNumbering) {
    const struct { int month, day, slot; } cases[] = {{1, 1, 1}, {2, 28, 59}, {2, 29, 0}, {3, 1, 60}, {12, 31, 365}};
    for (const auto& c : cases) EXPECT_EQ(note_slot(c.month, c.day), c.slot) << c.month << "/" << c.day;
}

}  // namespace
}  // namespace moonleaf
