#include "calendar/lunar_date.h"

#include "base/fatal_error.h"
#include "calendar/lunar_year_table.h"

namespace moonleaf {

void lunar_date_from_days(std::int32_t n, DayInfo& info) {
    // A date before the first day of lunar 1840 lies outside the table just as
    // one after its last day does.
    if (n < 0) fatal_error("Year out of range.");

    // Whole lunar years first; a walk that overshoots steps back one year.
    int k = 0;
    while (k < lunar_year_count && n > 0) {
        n -= lunar_year_lengths[static_cast<std::size_t>(k)];
        ++k;
    }
    if (n < 0) {
        --k;
        n += lunar_year_lengths[static_cast<std::size_t>(k)];
    }
    if (k == lunar_year_count) fatal_error("Year out of range.");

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
