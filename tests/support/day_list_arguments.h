// The date arguments of the programs that print a range of days for a check
// against another calendar (lunar_day_list, almanac_day_list, term_day_list).
#pragma once

#include <chrono>
#include <cstdio>

#include "base/date.h"

namespace moonleaf {

// A YYYY-MM-DD argument as the day it names; false for anything else.
inline bool read_day_argument(const char* text, std::chrono::sys_days& day) {
    int year = 0, month = 0, date = 0;
    char tail = 0;
    if (std::sscanf(text, "%d-%d-%d%c", &year, &month, &date, &tail) != 3) return false;
    const Date ymd = date_of(year, month, date);
    if (!ymd.ok()) return false;
    day = std::chrono::sys_days{ymd};
    return true;
}

}  // namespace moonleaf
