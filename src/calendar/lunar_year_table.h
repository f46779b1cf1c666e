// What the calendar derives from the lunar year records: the months of a year
// in their order, the length of every year and the day on which each begins,
// all worked out by the compiler from the records.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>

#include "calendar/lunar_year_data.h"
#include "calendar/lunar_year_record.h"

namespace moonleaf {

// The months of one lunar year in the order they follow each other, at
// positions 1..13: the leap month sits right after the month it repeats, so a
// year without one leaves position 13 at 0.
struct LunarYearMonths {
    std::array<std::int16_t, 14> lengths{};
    int leap = 0;  // the month that the leap month repeats; 0 for none
};

// A month bit of 0 means a short month, 1 a long one.
constexpr std::int16_t length_of_month_bit(std::uint32_t word) { return (word & 1u) != 0 ? 30 : 29; }

// The months of lunar year 1840 + k.
constexpr LunarYearMonths months_of_lunar_year(int k) {
    const LunarYearRecord& record = lunar_year_table[static_cast<std::size_t>(k)];
    const std::uint32_t word = record.months();
    LunarYearMonths year;
    year.leap = record.leap_month();
    // Bits 4..15 hold months 12 down to 1, bit 16 the leap month.
    std::uint32_t bits = word >> 4;
    int position = 12;
    if (year.leap != 0) {
        year.lengths[static_cast<std::size_t>(year.leap) + 1] = length_of_month_bit(word >> 16);
        position = 13;
    }
    for (; position >= 1; --position) {
        if (year.leap != 0 && position == year.leap + 1) continue;
        year.lengths[static_cast<std::size_t>(position)] = length_of_month_bit(bits);
        bits >>= 1;
    }
    return year;
}

constexpr std::int16_t lunar_year_length(int k) {
    int days = 0;
    for (const std::int16_t length : months_of_lunar_year(k).lengths) days += length;
    return static_cast<std::int16_t>(days);
}

inline constexpr std::array<std::int16_t, lunar_year_count> lunar_year_lengths = [] {
    std::array<std::int16_t, lunar_year_count> lengths{};
    for (int k = 0; k < lunar_year_count; ++k) lengths[static_cast<std::size_t>(k)] = lunar_year_length(k);
    return lengths;
}();

// The first day of each lunar year as days since lunar_epoch (lunar_date.h),
// the first day of lunar 1840, with the day after the table at the end.
inline constexpr std::array<std::int32_t, lunar_year_count + 1> lunar_year_starts = [] {
    std::array<std::int32_t, lunar_year_count + 1> starts{};
    for (std::size_t k = 0; k < lunar_year_lengths.size(); ++k) starts[k + 1] = starts[k] + lunar_year_lengths[k];
    return starts;
}();

}  // namespace moonleaf
