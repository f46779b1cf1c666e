/*
 * Checks the packed lunar year records, and the year lengths and year starts that go with them,
 * for lunar 1840 to 2100. A record holds the month lengths and leap month in its first four bytes
 * and the term days in the other twelve. The tests compare sample records with their raw bytes and
 * unpacked months, then go through every year to see that months, lengths and starts agree. An
 * edited record therefore has to fit its neighbours in several tests, not just its own sample.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cstdint>
#include <map>
#include <numeric>
#include <vector>

#include "calendar/gregorian.h"
#include "calendar/lunar_date.h"
#include "calendar/lunar_year_table.h"

namespace moonleaf {
namespace {

// The year must lie in 1840 to 2100: nothing here checks it, and a smaller one would wrap to a
// huge index in the cast.
const LunarYearRecord& record_of(int year) { return lunar_year_table[static_cast<std::size_t>(year - lunar_base_year)]; }

// Gives the tests the stored length of a year, which is kept apart from the month bits in the
// record, so the two can be checked against each other.
class LunarYearTable : public ::testing::Test {
protected:
    static int length_of(int year) { return lunar_year_lengths[static_cast<std::size_t>(year - lunar_base_year)]; }
};

// The year table is worked out by the compiler: these hold before any code runs.
static_assert(lunar_year_starts[0] == 0);
static_assert(lunar_year_starts[1] == 355);  // lunar 1840 ran from 3 February 1840 to 22 January 1841
static_assert(lunar_year_lengths[1841 - lunar_base_year] == 383);  // with the leap month after month 3
static_assert(lunar_year_starts[2061 - lunar_base_year] == 80707);  // 21 January 2061
// There is one more start than there are years. The last entry is the first day past the table, so
// the end of every year can be read from the entry after it.
static_assert(lunar_year_starts.back() == 95324);               // 29 January 2101
static_assert(months_of_lunar_year(2033 - lunar_base_year).leap == 11);

// The first bytes form a little-endian word: 1841 gives 0x14553. Its lowest four bits are the leap
// month, 3. Bits 15 down to 4 are months 1 to 12, a set bit meaning 30 days and a clear one 29,
// and bit 16 does the same for the leap month. Each later byte holds one month's terms from
// February on: 0x35 means days 5 and 3 + 16 = 19.
TEST_F(LunarYearTable, SampleRecordsByteForByte) {
    const struct {
        int year;
        std::array<std::uint8_t, 16> bytes;
    } cases[] = {
        {1840, {0x70, 0xA5, 0x00, 0x00, 0x35, 0x45, 0x45, 0x55, 0x56, 0x77, 0x77, 0x77, 0x78, 0x67, 0x67, 0x45}},
        {1841, {0x53, 0x45, 0x01, 0x00, 0x34, 0x56, 0x45, 0x56, 0x56, 0x77, 0x78, 0x78, 0x78, 0x67, 0x67, 0x46}},
        {2000, {0x60, 0xC9, 0x00, 0x00, 0x34, 0x45, 0x44, 0x55, 0x55, 0x67, 0x77, 0x77, 0x78, 0x67, 0x57, 0x45}},
        {2023, {0x52, 0x5B, 0x00, 0x00, 0x34, 0x56, 0x45, 0x56, 0x56, 0x77, 0x78, 0x78, 0x88, 0x68, 0x67, 0x46}},
        // The leap month of 2033 follows month 11, so that the winter solstice stays in month 11.
        {2033, {0xFB, 0x4A, 0x00, 0x00, 0x23, 0x45, 0x44, 0x55, 0x55, 0x67, 0x77, 0x77, 0x78, 0x67, 0x57, 0x45}},
        {2060, {0xE0, 0x92, 0x00, 0x00, 0x34, 0x45, 0x34, 0x45, 0x45, 0x66, 0x67, 0x67, 0x67, 0x56, 0x56, 0x35}},
        {2061, {0xE3, 0xD2, 0x00, 0x00, 0x23, 0x45, 0x34, 0x45, 0x55, 0x66, 0x67, 0x67, 0x78, 0x67, 0x56, 0x45}},
        {2100, {0x20, 0xD5, 0x00, 0x00, 0x24, 0x45, 0x45, 0x55, 0x55, 0x77, 0x77, 0x77, 0x78, 0x67, 0x67, 0x45}},
    };
    static_assert(sizeof(LunarYearRecord) == 16);
    // 261 records of 16 bytes, with no padding between them.
    static_assert(sizeof(lunar_year_table) == 4176);
    for (const auto& c : cases) EXPECT_EQ(record_of(c.year).bytes, c.bytes) << c.year;
}

// The month list in the order the months follow each other, and its leap month.
TEST_F(LunarYearTable, MonthListsOfSampleYears) {
    // The leap month stands right after the month it repeats and pushes the rest back by one. In
    // 1841 position 4 is the leap month after month 3, with 30 days, and month 12 moves to
    // position 13. A year without a leap month has 0 there.
    const struct {
        int year;
        int leap;
        int days;
        std::array<std::int16_t, 13> months;  // positions 1..13
    } cases[] = {
        {1840, 0, 355, {30, 29, 30, 29, 29, 30, 29, 30, 29, 30, 30, 30, 0}},
        {1841, 3, 383, {29, 30, 29, 30, 29, 29, 30, 29, 30, 29, 30, 29, 30}},
        {2000, 0, 354, {30, 30, 29, 29, 30, 29, 29, 30, 29, 30, 30, 29, 0}},
        {2023, 2, 384, {29, 30, 29, 29, 30, 30, 29, 30, 30, 29, 30, 29, 30}},
        {2033, 11, 384, {29, 30, 29, 29, 30, 29, 30, 29, 30, 30, 30, 29, 30}},
        {2060, 0, 354, {30, 29, 29, 30, 29, 29, 30, 29, 30, 30, 30, 29, 0}},
        {2061, 3, 384, {30, 30, 29, 29, 30, 29, 29, 30, 29, 30, 30, 30, 29}},
        {2100, 0, 354, {30, 30, 29, 30, 29, 30, 29, 30, 29, 29, 30, 29, 0}},
    };
    for (const auto& c : cases) {
        const LunarYearMonths year = months_of_lunar_year(c.year - lunar_base_year);
        EXPECT_EQ(year.leap, c.leap) << c.year;
        EXPECT_EQ(year.lengths[0], 0) << c.year;
        std::array<std::int16_t, 13> loaded{};
        // Skips position 0, which is unused, so that position 1 lands at index 0 of the expected
        // list.
        std::copy(year.lengths.begin() + 1, year.lengths.end(), loaded.begin());
        EXPECT_EQ(loaded, c.months) << c.year;
        EXPECT_EQ(length_of(c.year), c.days) << c.year;
    }
}

// Every year: the month list that the conversion walks adds up to the year
// length that the year walk uses, and the unused bits are clear.
TEST_F(LunarYearTable, MonthListsAgreeWithYearLengthsInEveryRecord) {
    for (int k = 0; k < lunar_year_count; ++k) {
        const std::uint32_t word = lunar_year_table[static_cast<std::size_t>(k)].months();
        const LunarYearMonths year = months_of_lunar_year(k);
        const int leap = year.leap;
        ASSERT_LE(leap, 12) << 1840 + k;
        // Four bits for the leap month, twelve for the ordinary months and one for the leap
        // month's length make 17.
        EXPECT_EQ(word >> 17, 0u) << 1840 + k;
        if (leap == 0) {
            // A length bit without a leap month would describe a month that does not exist.
            EXPECT_EQ((word >> 16) & 1u, 0u) << 1840 + k;
        }
        int sum = 0;
        for (int p = 1; p <= 13; ++p) {
            const int days = year.lengths[static_cast<std::size_t>(p)];
            if (p == 13 && leap == 0) {
                EXPECT_EQ(days, 0) << 1840 + k;
            } else {
                EXPECT_TRUE(days == 29 || days == 30) << 1840 + k << " position " << p;
            }
            sum += days;
        }
        EXPECT_EQ(sum, lunar_year_lengths[static_cast<std::size_t>(k)]) << 1840 + k;
    }
}

TEST_F(LunarYearTable, LeapYears) {
    const std::map<int, int> leap_years = {
        {1841, 3},  {1843, 7}, {1846, 5}, {1849, 4}, {1851, 8}, {1854, 7}, {1857, 5}, {1860, 3}, {1862, 8},
        {1865, 5},  {1868, 4}, {1870, 10}, {1873, 6}, {1876, 5}, {1879, 3}, {1881, 7}, {1884, 5}, {1887, 4},
        {1890, 2},  {1892, 6}, {1895, 5}, {1898, 3}, {1900, 8}, {1903, 5}, {1906, 4}, {1909, 2}, {1911, 6},
        {1914, 5},  {1917, 2}, {1919, 7}, {1922, 5}, {1925, 4}, {1928, 2}, {1930, 6}, {1933, 5}, {1936, 3},
        {1938, 7},  {1941, 6}, {1944, 4}, {1947, 2}, {1949, 7}, {1952, 5}, {1955, 3}, {1957, 8}, {1960, 6},
        {1963, 4},  {1966, 3}, {1968, 7}, {1971, 5}, {1974, 4}, {1976, 8}, {1979, 6}, {1982, 4}, {1984, 10},
        {1987, 6},  {1990, 5}, {1993, 3}, {1995, 8}, {1998, 5}, {2001, 4}, {2004, 2}, {2006, 7}, {2009, 5},
        {2012, 4},  {2014, 9}, {2017, 6}, {2020, 4}, {2023, 2}, {2025, 6}, {2028, 5}, {2031, 3}, {2033, 11},
        {2036, 6},  {2039, 5}, {2042, 2}, {2044, 7}, {2047, 5}, {2050, 3}, {2052, 8}, {2055, 6}, {2058, 4},
        {2061, 3},  {2063, 7}, {2066, 5}, {2069, 4}, {2071, 8}, {2074, 6}, {2077, 4}, {2080, 3}, {2082, 7},
        {2085, 5},  {2088, 4}, {2090, 8}, {2093, 6}, {2096, 4}, {2099, 2}};
    // Guards the list itself: a year missing from it would be expected to have no leap month.
    ASSERT_EQ(leap_years.size(), 96u);
    for (int year = 1840; year <= 2100; ++year) {
        const auto found = leap_years.find(year);
        const int expected = found == leap_years.end() ? 0 : found->second;
        EXPECT_EQ(record_of(year).leap_month(), expected) << year;
        // Length alone tells the two kinds of year apart: twelve months reach 360 days at most,
        // while thirteen have at least 377 and in this table never fewer than 383.
        EXPECT_EQ(length_of(year) >= 383, expected != 0) << year;
    }
}

TEST_F(LunarYearTable, YearLengthsAndTotal) {
    std::vector<int> short_years, long_years;
    for (int year = 1840; year <= 2100; ++year) {
        const int days = length_of(year);
        EXPECT_GE(days, 353) << year;
        EXPECT_LE(days, 385) << year;
        if (days == 353) short_years.push_back(year);
        if (days == 385) long_years.push_back(year);
    }
    EXPECT_EQ(short_years, std::vector<int>{1965});
    EXPECT_EQ(long_years, (std::vector<int>{1925, 1944, 2006}));
    EXPECT_EQ(std::accumulate(lunar_year_lengths.begin(), lunar_year_lengths.end(), 0), 95324);
    // Counting days also works for the first day past the table, although that day has no lunar
    // date.
    EXPECT_EQ(days_since_lunar_epoch(std::chrono::sys_days{date_of(2101, 1, 29)}), 95324);
    // Each start is the sum of all lengths before it, so changing one length moves every later
    // start.
    for (int k = 0; k < lunar_year_count; ++k)
        ASSERT_EQ(lunar_year_starts[static_cast<std::size_t>(k) + 1] - lunar_year_starts[static_cast<std::size_t>(k)],
                  lunar_year_lengths[static_cast<std::size_t>(k)]);
    EXPECT_EQ(lunar_year_starts.back(), 95324);
}

TEST_F(LunarYearTable, FirstDaysOfLunarYears) {
    const struct { int lunar_year, year, month, day; } cases[] = {
        {1840, 1840, 2, 3},  {1841, 1841, 1, 23}, {1900, 1900, 1, 31}, {1950, 1950, 2, 17},
        {2000, 2000, 2, 5},  {2023, 2023, 1, 22}, {2033, 2033, 1, 31}, {2034, 2034, 2, 19},
        {2060, 2060, 2, 2},  {2061, 2061, 1, 21}, {2100, 2100, 2, 9},
    };
    // Each start is checked in two independent ways, by the calendar distance from the epoch and
    // by adding up the lengths of the years before. For 1840 the range is empty and the sum is 0.
    for (const auto& c : cases) {
        const auto k = static_cast<std::size_t>(c.lunar_year - lunar_base_year);
        EXPECT_EQ(lunar_year_starts[k], days_since_lunar_epoch(std::chrono::sys_days{date_of(c.year, c.month, c.day)})) << c.lunar_year;
        const auto before = lunar_year_lengths.begin() + (c.lunar_year - lunar_base_year);
        EXPECT_EQ(std::accumulate(lunar_year_lengths.begin(), before, 0), lunar_year_starts[k]) << c.lunar_year;
    }
}

// The term bytes are nibbles: the first term of a month must fall on days
// 1..15 and the second on 16..31; in the table they keep to 3..9 and 18..24.
TEST_F(LunarYearTable, TermDaysFitTheirNibbles) {
    for (int k = 0; k < lunar_year_count; ++k) {
        // Offsets 4 to 15 are the term bytes. The upper four bits are stored less 16, so 0x78
        // means days 8 and 23.
        for (std::size_t offset = 4; offset < 16; ++offset) {
            const int byte = lunar_year_table[static_cast<std::size_t>(k)].bytes[offset];
            EXPECT_GE(byte & 15, 3) << 1840 + k << " offset " << offset;
            EXPECT_LE(byte & 15, 9) << 1840 + k << " offset " << offset;
            EXPECT_GE((byte >> 4) + 16, 18) << 1840 + k << " offset " << offset;
            EXPECT_LE((byte >> 4) + 16, 24) << 1840 + k << " offset " << offset;
        }
    }
}

}  // namespace
}  // namespace moonleaf
