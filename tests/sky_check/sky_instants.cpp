// The computed sky, for the checks under tests/sky_check:
//
//   sky_instants FIRST_YEAR LAST_YEAR
//     every solar term and every phase of the Moon of those years, one a line:
//       term YEAR MONTH WHICH TT_JD UT_JD
//       phase KIND TT_JD UT_JD   (KIND 0 new, 1 first quarter, 2 full, 3 last quarter)
//   sky_instants departures
//     walks the lunar table from 1841 to 2100: every term day must be the
//     Beijing-time (UTC+8) day of its computed instant, every first lunar day
//     the day of its new moon. Prints each day where the table departs from
//     that, as a Markdown table row with the instant, its distance from
//     midnight and the reason; exits 1 when a departure has no reason (after
//     1960, more than a minute from midnight, and farther from it than the
//     uncertainty of a predicted Delta T).
#include <chrono>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>

#include "calendar/day_computation.h"
#include "calendar/lunar_date.h"
#include "calendar/solar_terms.h"
#include "sky/civil_time.h"
#include "sky/sky_events.h"
#include "sky/sky_time.h"
#include "support/sky_reference.h"

using namespace moonleaf;
using namespace moonleaf::sky;
using moonleaf::testing::moon_phases_between;
using moonleaf::testing::seconds_from_midnight;

namespace {

const char* const month_names[] = {"January", "February", "March",     "April",   "May",      "June",
                                   "July",    "August",   "September", "October", "November", "December"};

std::string written(const Date& date) {
    return std::to_string(day_of(date)) + " " + month_names[month_of(date) - 1] + " " + std::to_string(year_of(date));
}

std::string clock(const CivilTime& time) {
    char text[48];
    std::snprintf(text, sizeof text, "%d-%02d-%02d %02d:%02d:%02d", year_of(time.date), month_of(time.date),
                  day_of(time.date), time.hour, time.minute, time.second);
    return text;
}

// One departure as a table row; false when it has no reason.
bool report(const std::string& what, const Date& table_day, UtDate instant) {
    const CivilTime time = civil_time_of(instant, china_offset_seconds);
    const double from_midnight = seconds_from_midnight(instant, china_offset_seconds);
    const bool historical = year_of(table_day) < 1960;
    const bool at_midnight = std::fabs(from_midnight) < 60;
    const double year = decimal_year_of(tt_of(instant));
    const double uncertainty = delta_t_uncertainty_seconds(year);
    const bool predicted = year > last_measured_delta_t_year() && std::fabs(from_midnight) < 60 + uncertainty;
    char within[96];
    std::snprintf(within, sizeof within, "Delta T predicted, within its %.0f s of midnight", uncertainty);
    const char* reason = historical    ? "historical practice before 1960"
                         : at_midnight ? "within a minute of midnight"
                         : predicted   ? within
                                       : "none";
    std::printf("| %s | %s | %s | %+.0f s | %s |\n", written(table_day).c_str(), what.c_str(), clock(time).c_str(),
                from_midnight, reason);
    return historical || at_midnight || predicted;
}

int departures() {
    std::printf("| table's day | what | computed instant, UTC+8 | from midnight | reason |\n");
    std::printf("| --- | --- | --- | --- | --- |\n");
    bool explained = true;
    const char* const term_kind[] = {"first", "second"};
    // The term days, month by month, in the order of the year.
    for (int year = first_whole_gregorian_year; year <= last_whole_gregorian_year; ++year) {
        // New moons of the year, from a day before its start (the first
        // lunar day of 1 January can be the new moon of the evening before
        // in UT) to its end.
        const TtDate from = tt_of(UtDate{(std::chrono::sys_days{date_of(year, 1, 1)} -
                                          std::chrono::sys_days{date_of(2000, 1, 1)})
                                             .count() -
                                         0.5 - 8.0 / 24});
        const TtDate to{from.days + ((std::chrono::sys_days{date_of(year + 1, 1, 1)} -
                                      std::chrono::sys_days{date_of(year, 1, 1)})
                                         .count())};
        struct Event {
            Date day;
            UtDate instant;
            std::string what;
            bool term;
            Date table_day;
        };
        for (int month = 1; month <= 12; ++month) {
            const TermDays days = term_days(year, month);
            for (int which = 0; which < 2; ++which) {
                const UtDate instant = ut_of(solar_term_of_month(year, month, which));
                const Date computed = civil_time_of(instant, china_offset_seconds).date;
                const Date table_day = date_of(year, month, which == 0 ? days.first : days.second);
                if (computed != table_day) {
                    explained &= report(std::string(term_kind[which]) + " solar term of " + month_names[month - 1],
                                        table_day, instant);
                }
            }
        }
        for (const PhaseInstant& phase : moon_phases_between(from, to)) {
            if (phase.phase != MoonPhase::new_moon) continue;
            const UtDate instant = ut_of(phase.tt);
            const Date computed = civil_time_of(instant, china_offset_seconds).date;
            const std::chrono::sys_days day{computed};
            // The table's month begins on the computed day or next to it.
            if (lunar_date_of(day).day == 1) continue;
            const std::chrono::sys_days table_day =
                lunar_date_of(day).day == 2 ? day - std::chrono::days{1} : day + std::chrono::days{1};
            if (lunar_date_of(table_day).day != 1) {
                std::printf("| %s | a new moon with no first lunar day beside it | | | none |\n",
                            written(computed).c_str());
                explained = false;
                continue;
            }
            explained &= report("first lunar day", Date{table_day}, instant);
        }
    }
    return explained ? 0 : 1;
}

int instants(int first, int last) {
    for (int year = first; year <= last; ++year) {
        for (int month = 1; month <= 12; ++month) {
            for (int which = 0; which < 2; ++which) {
                const TtDate tt = solar_term_of_month(year, month, which);
                std::printf("term %d %d %d %.8f %.8f\n", year, month, which, j2000_julian_date + tt.days,
                            j2000_julian_date + ut_of(tt).days);
            }
        }
    }
    // The phases of the whole span, once each: from the start of the first
    // year to the start of the year after the last.
    const TtDate from{(first - 2000) * 365.2425 - 0.5};
    const TtDate to{(last + 1 - 2000) * 365.2425 - 0.5};
    for (const PhaseInstant& p : moon_phases_between(from, to)) {
        std::printf("phase %d %.8f %.8f\n", static_cast<int>(p.phase), j2000_julian_date + p.tt.days,
                    j2000_julian_date + ut_of(p.tt).days);
    }
    return 0;
}

}  // namespace

int main(int argc, char** argv) {
    if (argc == 2 && std::strcmp(argv[1], "departures") == 0) return departures();
    if (argc == 3) return instants(std::atoi(argv[1]), std::atoi(argv[2]));
    std::fprintf(stderr, "usage: sky_instants FIRST_YEAR LAST_YEAR | sky_instants departures\n");
    return 2;
}
