#include "calendar/lunar_notes.h"

#include <cstdint>

#include "calendar/gregorian.h"
#include "calendar/lunar_date.h"
#include "calendar/lunar_year_record.h"

namespace moonleaf {
namespace {

struct LunarDay {
    int month;
    int day;
    bool leap;
};

// The one lunar lookup of the notes.
LunarDay lunar_day_of(std::int32_t days_since_epoch) {
    const LunarDate date = lunar_date_of_day_count(days_since_epoch);
    return {date.month, date.day, date.leap};
}

}  // namespace

std::vector<MonthDay> days_of_lunar_date(int year, int lunar_month, int lunar_day) {
    std::vector<MonthDay> days;
    // Whole years only: the last day of the year also looks at the day after it.
    if (year < first_whole_gregorian_year || year > last_whole_gregorian_year) return days;
    std::int32_t n = days_since_lunar_epoch(year, 1, 1);
    const int february_days = gregorian_february_days(year);
    for (int month = 1; month <= 12; ++month) {
        const int length = month_length(month, february_days);
        for (int day = 1; day <= length; ++day, ++n) {
            const LunarDay lunar = lunar_day_of(n);
            if (lunar.month != lunar_month || lunar.leap || lunar.day > lunar_day) continue;
            // A shorter month keeps the note on its last day.
            if (lunar.day == lunar_day || lunar_day_of(n + 1).day == 1) days.push_back({month, day});
        }
    }
    return days;
}

}  // namespace moonleaf
