#include "notes/lunar_notes.h"

#include <algorithm>
#include <chrono>

#include "calendar/lunar_date.h"
#include "calendar/lunar_year_record.h"
#include "calendar/lunar_year_table.h"

namespace moonleaf {
namespace {

// The day of lunar year 1840 + k that is day lunar_day of its ordinary month
// lunar_month, or the month's last day when it is shorter.
std::chrono::sys_days day_in_lunar_year(int k, int lunar_month, int lunar_day) {
    const LunarYearMonths months = months_of_lunar_year(k);
    // The leap month sits right after the month it repeats.
    const int position = months.leap != 0 && lunar_month > months.leap ? lunar_month + 1 : lunar_month;
    std::int32_t day = lunar_year_starts[static_cast<std::size_t>(k)];
    for (int p = 1; p < position; ++p) day += months.lengths[static_cast<std::size_t>(p)];
    day += std::min<int>(lunar_day, months.lengths[static_cast<std::size_t>(position)]) - 1;
    return lunar_epoch + std::chrono::days{day};
}

}  // namespace

std::vector<Date> days_of_lunar_date(int year, int lunar_month, int lunar_day) {
    using std::chrono::sys_days;
    std::vector<Date> found;
    // Whole years only, as everywhere the calendar is asked.
    if (year < first_whole_gregorian_year || year > last_whole_gregorian_year) return found;
    const sys_days new_year{date_of(year, 1, 1)};
    const sys_days next_new_year{date_of(year + 1, 1, 1)};
    // Only the lunar year that begins in January or February of the year and
    // the one before it reach into the year; the earlier one's days come first.
    for (const int k : {year - lunar_base_year - 1, year - lunar_base_year}) {
        const sys_days day = day_in_lunar_year(k, lunar_month, lunar_day);
        if (day >= new_year && day < next_new_year) found.push_back(Date{day});
    }
    return found;
}

}  // namespace moonleaf
