// One record of the built-in Chinese lunar calendar: a lunar year from 1840 to
// 2100, with the leap month, the month lengths and the days of the solar terms
// of the solar year that begins in its February.
#pragma once

#include <array>
#include <cstdint>

namespace moonleaf {

inline constexpr int lunar_base_year = 1840;
inline constexpr int lunar_year_count = 261;

// The Gregorian years that lie wholly inside the table: its first lunar year
// begins in February of the base year, its last one ends early in the year
// after it.
inline constexpr int first_whole_gregorian_year = lunar_base_year + 1;
inline constexpr int last_whole_gregorian_year = lunar_base_year + lunar_year_count - 1;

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

}  // namespace moonleaf
