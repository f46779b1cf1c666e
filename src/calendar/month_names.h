#pragma once

#include <array>

namespace moonleaf {

// English month names; 0 and 13 name the whole-year pages.
inline constexpr std::array<const char*, 14> month_names = {
    "Month", "January", "February", "March",    "April",    "May",      "June",
    "July",  "August",  "September", "October", "November", "December", "The Year"};

// The lunar months in English: "8th" (lunar month); entry 0 is empty.
inline constexpr std::array<const char*, 13> month_ordinals = {"",    "1st", "2nd", "3rd",  "4th",  "5th", "6th",
                                                               "7th", "8th", "9th", "10th", "11th", "12th"};

}  // namespace moonleaf
