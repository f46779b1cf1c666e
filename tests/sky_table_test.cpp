// The table of the sky's instants holds what the long computation gives, to
// well under the second that an iCalendar time shows, for every solar term and
// every phase of its years; the years around the calendar's are all in it;
// and an instant outside it is computed.
#include <gtest/gtest.h>

#include <cmath>
#include <algorithm>
#include <cstddef>
#include <iostream>

#include "sky/computed_instants.h"
#include "sky/sky_instants.h"
#include "sky/sky_instants_table.h"

namespace moonleaf::sky {
namespace {

constexpr double tolerance_seconds = 0.01;

double seconds_apart(TtDate a, TtDate b) { return std::fabs(a.days - b.days) * seconds_a_day; }

TEST(SkyTable, SpansTheYearsAroundTheCalendars) {
    const InstantTable& table = instant_table;
    // A three-month calendar of January 1841 shows December 1840; one of
    // December 2100, January 2101.
    EXPECT_LE(table.first_year, 1840);
    EXPECT_GE(table.last_year, 2101);
    ASSERT_EQ(table.terms.size(), static_cast<std::size_t>(table.last_year - table.first_year + 1) * 24);
    ASSERT_EQ(table.phases.size(), static_cast<std::size_t>(table.last_lunation - table.first_lunation + 1) * 4);
    // The phases of those years, with the days around them that a month of
    // the first or the last looks at.
    EXPECT_LE(mean_phase_days(table.first_lunation, MoonPhase::new_moon), (1840 - 2000) * 365.2425 - 3);
    EXPECT_GE(mean_phase_days(table.last_lunation, MoonPhase::last_quarter), (2102 - 2000) * 365.2425 + 3);
}

TEST(SkyTable, HoldsEveryInstantAsComputed) {
    const InstantTable& table = instant_table;
    double worst = 0;
    int checked = 0;
    for (int year = table.first_year; year <= table.last_year; ++year) {
        for (int month = 1; month <= 12; ++month) {
            for (int which = 0; which < 2; ++which) {
                const double apart = seconds_apart(term_tt(year, month, which), computed_term_instant(year, month, which));
                EXPECT_LT(apart, tolerance_seconds) << year << "-" << month << " term " << which;
                worst = std::max(worst, apart);
                ++checked;
            }
        }
    }
    for (long lunation = table.first_lunation; lunation <= table.last_lunation; ++lunation) {
        for (const MoonPhase phase :
             {MoonPhase::new_moon, MoonPhase::first_quarter, MoonPhase::full_moon, MoonPhase::last_quarter}) {
            const double apart = seconds_apart(phase_tt(lunation, phase), computed_phase_instant(lunation, phase));
            EXPECT_LT(apart, tolerance_seconds) << "lunation " << lunation << " phase " << static_cast<int>(phase);
            worst = std::max(worst, apart);
            ++checked;
        }
    }
    std::cout << checked << " instants, the farthest " << worst * 1e6 << " us from the computed\n";
}

TEST(SkyTable, AnInstantOutsideItIsComputed) {
    const InstantTable& table = instant_table;
    const int year = table.first_year - 1;
    EXPECT_EQ(term_tt(year, 12, 1).days, computed_term_instant(year, 12, 1).days);
    EXPECT_EQ(term_tt(table.last_year + 1, 1, 0).days, computed_term_instant(table.last_year + 1, 1, 0).days);
    for (const long lunation : {table.first_lunation - 1, table.last_lunation + 1})
        EXPECT_EQ(phase_tt(lunation, MoonPhase::full_moon).days, computed_phase_instant(lunation, MoonPhase::full_moon).days);
}

}  // namespace
}  // namespace moonleaf::sky
