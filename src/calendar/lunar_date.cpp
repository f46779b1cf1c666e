#include "calendar/lunar_date.h"

#include <algorithm>

#include "calendar/date_out_of_range.h"
#include "calendar/lunar_year_table.h"

namespace moonleaf {

LunarDate lunar_date_of(std::chrono::sys_days day) {
    std::int32_t n = days_since_lunar_epoch(day);
    // A date before the first day of lunar 1840 lies outside the table just as
    // one after its last day does.
    if (n < 0 || n >= lunar_year_starts.back()) throw DateOutOfRange("Year out of range.");
    // The lunar year is the last one that starts on or before day n.
    const auto after = std::upper_bound(lunar_year_starts.begin(), lunar_year_starts.end(), n);
    const int k = static_cast<int>(after - lunar_year_starts.begin()) - 1;
    n -= lunar_year_starts[static_cast<std::size_t>(k)];
    LunarDate date;
    date.year = static_cast<std::int16_t>(lunar_base_year + k);
    const LunarYearMonths months = months_of_lunar_year(k);
    // Then the months of that year, in the order they follow each other.
    int position = 1;
    while (position <= 13 && n > 0) {
        n -= months.lengths[static_cast<std::size_t>(position)];
        ++position;
    }
    if (n < 0) {
        --position;
        n += months.lengths[static_cast<std::size_t>(position)];
    }
    // The leap month repeats the number of the month before it, and every
    // month after it sits one place further on than its number.
    if (months.leap > 0) {
        date.leap = position - 1 == months.leap;
        if (position > months.leap) --position;
    }
    date.month = static_cast<std::int16_t>(position);
    date.day = static_cast<std::int16_t>(n + 1);
    return date;
}

}  // namespace moonleaf
