#include "pillars/practice_pillars.h"

#include <chrono>

#include "sky/civil_time.h"
#include "sky/sky_events.h"

namespace moonleaf {
namespace {

using std::chrono::days;
using std::chrono::sys_days;

// The instant of the 节 of a Gregorian month, UT days since J2000.0; the last
// month asked is kept, as a month's days ask for it in turn.
sky::UtDate jie_instant(int year, int month) {
    thread_local int kept_year = 0;
    thread_local int kept_month = 0;
    thread_local sky::UtDate kept{};
    if (year != kept_year || month != kept_month) {
        kept = sky::ut_of(sky::solar_term_of_month(year, month, 0));
        kept_year = year;
        kept_month = month;
    }
    return kept;
}

// The pillars that the 节 of a Gregorian month begins: the month's branch
// follows the Gregorian month (寅 from 立春 in February, 丑 from 小寒 in
// January); the year is the one that 立春 began, and its stem gives the first
// month's (甲 and 己 years begin with 丙寅, 乙 and 庚 with 戊寅, ...).
YearMonthPillars pillars_from_jie(int year, int month) {
    const int solar_year = month >= 2 ? year : year - 1;
    const int year_stem = ((solar_year - 4) % 10 + 10) % 10;
    const int branch = month % 12;
    const int months_from_yin = (branch + 10) % 12;
    return {static_cast<std::int16_t>(year_stem), static_cast<std::int16_t>(((solar_year - 4) % 12 + 12) % 12),
            static_cast<std::int16_t>(((year_stem % 5) * 2 + 2 + months_from_yin) % 10),
            static_cast<std::int16_t>(branch)};
}

// The UT instant of a civil moment in UTC+8.
double ut_days_of(sys_days day, int hour) {
    const double unix_seconds = static_cast<double>(day.time_since_epoch().count()) * sky::seconds_a_day +
                                hour * 3600.0 - sky::china_offset_seconds;
    return (unix_seconds - sky::j2000_unix_seconds) / sky::seconds_a_day;
}

}  // namespace

PracticePillars practice_pillars_of(const Date& date, DayPillarStart start) {
    const sys_days day{date};
    const double begin = start == DayPillarStart::midnight ? ut_days_of(day, 0) : ut_days_of(day - days{1}, 23);
    const double end = begin + 1.0;
    const int year = year_of(date);
    const int month = month_of(date);
    const int before_year = month == 1 ? year - 1 : year;
    const int before_month = month == 1 ? 12 : month - 1;
    const sky::UtDate jie = jie_instant(year, month);

    PracticePillars out;
    out.at_start = jie.days <= begin ? pillars_from_jie(year, month) : pillars_from_jie(before_year, before_month);
    if (jie.days > begin && jie.days < end) {
        const sky::CivilTime time = sky::civil_time_of(jie, sky::china_offset_seconds);
        out.change = PracticePillars::Change{static_cast<std::int8_t>(time.hour), static_cast<std::int8_t>(time.minute),
                                             time.date != date, pillars_from_jie(year, month)};
    }
    return out;
}

}  // namespace moonleaf
