#include "calendar/lunar_year_table.h"

namespace moonleaf {

std::array<std::int16_t, lunar_year_count> lunar_year_lengths{};
std::array<std::int32_t, lunar_year_count + 1> lunar_year_starts{};
std::array<std::int16_t, 14> lunar_month_lengths{};

namespace {

// A month bit of 0 means a short month, 1 a long one.
constexpr std::array<std::int16_t, 2> month_days = {29, 30};

// Length of the month whose bit is the lowest of word.
std::int16_t length_of_bit(std::uint32_t word) { return month_days[word & 1u]; }

}  // namespace

int build_lunar_year_lengths() {
    lunar_year_starts[0] = 0;
    for (int k = 0; k < lunar_year_count; ++k) {
        const LunarYearRecord& record = lunar_year_table[static_cast<std::size_t>(k)];
        const std::uint32_t word = record.months();
        int days = 0;
        if (record.leap_month() != 0) days += length_of_bit(word >> 16);
        // Bits 4..15 hold months 12 down to 1.
        std::uint32_t bits = word >> 4;
        for (int i = 0; i < 12; ++i, bits >>= 1) days += length_of_bit(bits);
        lunar_year_lengths[static_cast<std::size_t>(k)] = static_cast<std::int16_t>(days);
        lunar_year_starts[static_cast<std::size_t>(k) + 1] = lunar_year_starts[static_cast<std::size_t>(k)] + days;
    }
    return lunar_year_count;
}

int load_lunar_month_lengths(int k) {
    const LunarYearRecord& record = lunar_year_table[static_cast<std::size_t>(k)];
    const std::uint32_t word = record.months();
    const int leap = record.leap_month();
    std::uint32_t bits = word >> 4;
    // The months in the order they follow each other: the leap month sits
    // right after the month it repeats, so a year without one leaves
    // position 13 empty.
    int position = 13;
    if (leap == 0) {
        lunar_month_lengths[13] = 0;
        position = 12;
    } else {
        lunar_month_lengths[static_cast<std::size_t>(leap + 1)] = length_of_bit(word >> 16);
    }
    for (; position >= 1; --position) {
        if (leap != 0 && position == leap + 1) continue;
        lunar_month_lengths[static_cast<std::size_t>(position)] = length_of_bit(bits);
        bits >>= 1;
    }
    return leap;
}

}  // namespace moonleaf
