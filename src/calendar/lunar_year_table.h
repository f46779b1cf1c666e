// The built-in Chinese lunar calendar: one 16-byte record per lunar year from
// 1840 to 2060, with the leap month, the month lengths and the days of the
// solar terms of the solar year that begins in its February.
#pragma once

#include <array>
#include <cstdint>

namespace moonleaf {

inline constexpr int lunar_base_year = 1840;
inline constexpr int lunar_year_count = 221;

// Bytes 0..3: the month word, least significant byte first; bytes 4..15: the
// term bytes of February of the year to January of the next.
struct LunarYearRecord {
    std::array<std::uint8_t, 16> bytes;

    constexpr std::uint32_t months() const {
        return std::uint32_t{bytes[0]} | std::uint32_t{bytes[1]} << 8 | std::uint32_t{bytes[2]} << 16 |
               std::uint32_t{bytes[3]} << 24;
    }
    constexpr int leap_month() const { return static_cast<int>(months() & 15u); }
};

extern const std::array<LunarYearRecord, lunar_year_count> lunar_year_table;

extern std::array<std::int16_t, lunar_year_count> lunar_year_lengths;
// Day number (0 = the first day of lunar 1840) of the first day of each lunar
// year, with the day after the table at the end.
extern std::array<std::int32_t, lunar_year_count + 1> lunar_year_starts;
// Months of the year last loaded, in their order, at positions 1..13.
extern std::array<std::int16_t, 14> lunar_month_lengths;

// Fills lunar_year_lengths and lunar_year_starts; returns the number of years.
int build_lunar_year_lengths();
// Fills lunar_month_lengths for lunar year 1840 + k; returns its leap month (0 = none).
int load_lunar_month_lengths(int k);

}  // namespace moonleaf
