#pragma once

#include <array>

namespace moonleaf {

// 0..6 head the month page columns from Sunday; 1..7 label the desk days from Monday.
inline constexpr std::array<const char*, 8> weekday_names = {
    "Sunday", "Monday", "Tuesday", "Wednesday", "Thursday", "Friday", "Saturday", "Sunday"};
inline constexpr std::array<const char*, 7> weekday_abbreviations = {"Sun", "Mon", "Tue", "Wed",
                                                                      "Thu", "Fri", "Sat"};

}  // namespace moonleaf
