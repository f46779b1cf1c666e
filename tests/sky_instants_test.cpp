// The instants of the solar terms and the Moon's phases: the frame they are
// measured in, the roots they are, Delta T and the civil time shown.
#include <cmath>

#include <erfa.h>
#include <gtest/gtest.h>

#include "sky/apparent_longitude.h"
#include "sky/civil_time.h"
#include "sky/sky_events.h"
#include "sky/sky_time.h"
#include "support/sky_reference.h"

namespace moonleaf::sky {
namespace {

constexpr double arcsecond = 3.14159265358979323846 / 180 / 3600;

// The Sun's longitude found through the true equator of date (eraPnm06a, the
// bias-precession-nutation matrix) and the true obliquity is the one found on
// the ecliptic of date (eraEcm06) plus the nutation in longitude: nutation
// moves the equator, not the ecliptic.
TEST(SkyFrame, EclipticOfDatePlusNutationIsTheTrueEquatorRoute) {
    for (const double days : {-57000.0, -36500.0, 0.0, 9500.0, 36500.0}) {
        const TtDate tt{days};
        const MovingLongitude sun = sun_longitude(earth_state(tt), ecliptic_of_date(tt));
        const double ours = sun.longitude + nutation_in_longitude(tt);

        // Rebuild the Sun's apparent direction in ICRS from its longitude on
        // the mean ecliptic (its latitude is below a second of arc) and take
        // it through the other route.
        double ecm[3][3];
        eraEcm06(j2000_julian_date, days, ecm);
        double on_ecliptic[3] = {std::cos(sun.longitude), std::sin(sun.longitude), 0};
        double icrs[3];
        eraTrxp(ecm, on_ecliptic, icrs);
        double npb[3][3];
        eraPnm06a(j2000_julian_date, days, npb);
        double true_equator[3];
        eraRxp(npb, icrs, true_equator);
        double dpsi;
        double deps;
        eraNut06a(j2000_julian_date, days, &dpsi, &deps);
        const double obliquity = eraObl06(j2000_julian_date, days) + deps;
        double true_ecliptic[3];
        double r[3][3];
        eraIr(r);
        eraRx(obliquity, r);
        eraRxp(r, true_equator, true_ecliptic);
        const double theirs = std::atan2(true_ecliptic[1], true_ecliptic[0]);
        EXPECT_NEAR(centred_angle(ours - theirs), 0, 0.001 * arcsecond) << "days " << days;
    }
}

// Each found instant is a root of the full apparent longitude, computed
// afresh at that instant with every correction: the shortcuts of the search
// (frame, nutation and the Sun's place carried from the guess, the steps
// ended early) cost under a second of time.
TEST(SkyEvents, InstantsAreRootsOfTheFullApparentLongitude) {
    for (const int year : {1841, 1899, 1960, 2000, 2057, 2100}) {
        for (int month = 1; month <= 12; ++month) {
            for (int which = 0; which < 2; ++which) {
                const TtDate tt = solar_term_of_month(year, month, which);
                const int term = 2 * ((month + 10) % 12) + 1 + which;
                const double target = term_longitude_degrees(term) * 3.14159265358979323846 / 180;
                // The Sun moves 2.5" a minute: 0.04" is a second.
                EXPECT_NEAR(centred_angle(testing::apparent_sun_longitude(tt) - target), 0, 0.04 * arcsecond)
                    << year << "-" << month << " term " << which;
            }
        }
        const TtDate from{(year - 2000) * 365.25};
        const auto phases = testing::moon_phases_between(from, TtDate{from.days + 365.25});
        // 12 or 13 lunations of four phases each.
        EXPECT_GE(phases.size(), 48u);
        EXPECT_LE(phases.size(), 52u);
        for (std::size_t i = 0; i < phases.size(); ++i) {
            const double target = static_cast<int>(phases[i].phase) * 3.14159265358979323846 / 2;
            // The Moon gains on the Sun some 30" a minute: 0.5" is a second.
            EXPECT_NEAR(centred_angle(testing::apparent_elongation(phases[i].tt) - target), 0, 0.5 * arcsecond)
                << year << " phase " << i;
            if (i > 0) {
                EXPECT_EQ(static_cast<int>(phases[i].phase), (static_cast<int>(phases[i - 1].phase) + 1) % 4);
                EXPECT_GT(phases[i].tt.days - phases[i - 1].tt.days, 5.5);
                EXPECT_LT(phases[i].tt.days - phases[i - 1].tt.days, 9.0);
            }
        }
    }
}

TEST(SkyTime, DeltaTIsTheMeasuredValueThenAPredictionWithoutJumps) {
    // Measured values, at their own dates and between them.
    EXPECT_NEAR(delta_t_seconds(1900.0), -2.70, 0.01);
    EXPECT_NEAR(delta_t_seconds(1960.0), 33.15, 0.01);
    EXPECT_NEAR(delta_t_seconds(2000.0), 63.83, 0.01);
    EXPECT_NEAR(delta_t_seconds(1960.25), (33.15 + delta_t_seconds(1960.5)) / 2, 1e-9);
    // The prediction leaves the last value without a jump or a kink, keeps
    // near what the Earth measured in 2026 (some 69.1 s), and bends upward.
    const double last = last_measured_delta_t_year();
    EXPECT_NEAR(delta_t_seconds(last - 1e-7), delta_t_seconds(last + 1e-7), 1e-6);
    const double rate_before = (delta_t_seconds(last) - delta_t_seconds(last - 1)) / 1;
    const double rate_after = (delta_t_seconds(last + 0.01) - delta_t_seconds(last)) / 0.01;
    EXPECT_NEAR(rate_after, rate_before, 1e-3);
    EXPECT_NEAR(delta_t_seconds(2026.5), 69.1, 0.5);
    EXPECT_GT(delta_t_seconds(2100.0), delta_t_seconds(2060.0));
    // Before the table's first year its first value stands.
    EXPECT_EQ(delta_t_seconds(1700.0), delta_t_seconds(1830.0));
    // The uncertainty is small where measured and grows with the prediction.
    EXPECT_LE(delta_t_uncertainty_seconds(2010.0), 0.01);
    EXPECT_LT(delta_t_uncertainty_seconds(2030.0), delta_t_uncertainty_seconds(2060.0));
    EXPECT_LT(delta_t_uncertainty_seconds(2060.0), delta_t_uncertainty_seconds(2100.0));
    const TtDate tt{9500.25};
    EXPECT_NEAR(tt_of(ut_of(tt)).days, tt.days, 1e-9);
}

TEST(SkyTime, CivilTimesCutTheSecondsAndKeepTheDay) {
    struct Case {
        int year, month, which;
        int offset;
        int day, hour, minute;
    };
    // Lichun 2026 (2026-02-03 20:02 UT), Xiaohan 2000 and the winter
    // solstice of 2033, in Beijing time and in UTC.
    const Case cases[] = {
        {2026, 2, 0, china_offset_seconds, 4, 4, 2},
        {2026, 2, 0, 0, 3, 20, 2},
        {2000, 1, 0, china_offset_seconds, 6, 9, 0},
        {2033, 12, 1, china_offset_seconds, 21, 21, 46},
    };
    for (const Case& c : cases) {
        const CivilTime time = civil_time_of(ut_of(solar_term_of_month(c.year, c.month, c.which)), c.offset);
        EXPECT_EQ(day_of(time.date), c.day) << c.year << "-" << c.month;
        EXPECT_EQ(time.hour, c.hour) << c.year << "-" << c.month;
        EXPECT_EQ(time.minute, c.minute) << c.year << "-" << c.month;
    }
    // 23:59:59.9 is still the day before; a second later, the next one.
    const UtDate before_midnight{-0.5 - 8.0 / 24 - 0.1 / seconds_a_day};
    EXPECT_EQ(civil_time_of(before_midnight, china_offset_seconds).date, date_of(1999, 12, 31));
    EXPECT_EQ(civil_time_of(before_midnight, china_offset_seconds).second, 59);
    EXPECT_EQ(civil_time_of(UtDate{-0.5 - 8.0 / 24 + 1 / seconds_a_day}, china_offset_seconds).date,
              date_of(2000, 1, 1));
    EXPECT_NEAR(testing::seconds_from_midnight(before_midnight, china_offset_seconds), -0.1, 1e-3);
}

}  // namespace
}  // namespace moonleaf::sky
