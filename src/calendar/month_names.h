#pragma once

#include <array>

namespace moonleaf {

// English month names; 0 and 13 name the whole-year pages.
inline constexpr std::array<const char*, 14> month_names = {
    "Month", "January", "February", "March",    "April",    "May",      "June",
    "July",  "August",  "September", "October", "November", "December", "The Year"};

}  // namespace moonleaf
