#include "calendar/lunar_notes.h"

#include <cstdint>

#include "calendar/gregorian.h"
#include "calendar/lunar_date.h"

namespace moonleaf {
namespace {

// The Gregorian years that lie wholly inside the lunar table, with the day
// after the last one.
constexpr int first_lunar_year = 1841;
constexpr int last_lunar_year = 2060;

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
    if (year < first_lunar_year || year > last_lunar_year) return days;
    std::int32_t n = days_since_lunar_epoch(year, 1, 1);
    const bool leap_year = (year % 4 == 0 && year % 100 != 0) || year % 400 == 0;
    for (int month = 1; month <= 12; ++month) {
        const int length = month == 2 && leap_year ? 29 : month_lengths[static_cast<std::size_t>(month)];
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
