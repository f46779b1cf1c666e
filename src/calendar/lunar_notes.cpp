#include "calendar/lunar_notes.h"

#include <chrono>

#include "calendar/lunar_date.h"
#include "calendar/lunar_year_record.h"

namespace moonleaf {

std::vector<Date> days_of_lunar_date(int year, int lunar_month, int lunar_day) {
    using std::chrono::days;
    using std::chrono::sys_days;
    std::vector<Date> found;
    // Whole years only: the last day of the year also looks at the day after it.
    if (year < first_whole_gregorian_year || year > last_whole_gregorian_year) return found;
    const sys_days new_year{date_of(year, 1, 1)};
    const sys_days next_new_year{date_of(year + 1, 1, 1)};
    for (sys_days day = new_year; day < next_new_year; day += days{1}) {
        const LunarDate lunar = lunar_date_of(day);
        if (lunar.month != lunar_month || lunar.leap || lunar.day > lunar_day) continue;
        // A shorter month keeps the note on its last day.
        if (lunar.day == lunar_day || lunar_date_of(day + days{1}).day == 1) found.push_back(Date{day});
    }
    return found;
}

}  // namespace moonleaf
