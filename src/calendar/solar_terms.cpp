#include "calendar/solar_terms.h"

#include "calendar/lunar_year_data.h"

namespace moonleaf {

TermDays term_days(int year, int month) {
    // A record covers February of its year to January of the next, so
    // January is found in the record of the year before.
    const int k = (month == 1 ? year - 1 : year) - lunar_base_year;
    const int offset = month == 1 ? 15 : month + 2;
    const std::uint8_t byte =
        lunar_year_table[static_cast<std::size_t>(k)].bytes[static_cast<std::size_t>(offset)];
    return {byte & 15, (byte >> 4) + 16};
}

void check_solar_term(DayInfo& info) {
    const TermDays days = term_days(year_of(info.date), month_of(info.date));
    const int day = day_of(info.date);
    info.is_first_term = day == days.first;
    info.is_second_term = day == days.second;
}

}  // namespace moonleaf
