#include "calendar/lunar_date.h"

#include <algorithm>

#include "base/fatal_error.h"
#include "calendar/lunar_year_table.h"

namespace moonleaf {

void lunar_date_from_days(std::int32_t n, DayInfo& info) {
    // A date before the first day of lunar 1840 lies outside the table just as
    // one after its last day does.
    if (n < 0 || n >= lunar_year_starts.back()) fatal_error("Year out of range.");

    // The lunar year is the last one that starts on or before day n.
    const auto after = std::upper_bound(lunar_year_starts.begin(), lunar_year_starts.end(), n);
    const int k = static_cast<int>(after - lunar_year_starts.begin()) - 1;
    n -= lunar_year_starts[static_cast<std::size_t>(k)];

    info.lunar_year = static_cast<std::int16_t>(lunar_base_year + k);
    const int leap = load_lunar_month_lengths(k);

    // Then the months of that year, in the order they follow each other.
    int position = 1;
    while (position <= 13 && n > 0) {
        n -= lunar_month_lengths[static_cast<std::size_t>(position)];
        ++position;
    }
    if (n < 0) {
        --position;
        n += lunar_month_lengths[static_cast<std::size_t>(position)];
    }

    // The leap month repeats the number of the month before it, and every
    // month after it sits one place further on than its number.
    info.leap = 0;
    if (leap > 0) {
        if (position - 1 == leap) info.leap = 1;
        if (position > leap) --position;
    }
    info.lunar_month = static_cast<std::int16_t>(position);
    info.lunar_day = static_cast<std::int16_t>(n + 1);
}

}  // namespace moonleaf
