#include "sky/sky_events.h"

#include <cmath>

#include "sky/apparent_longitude.h"

namespace moonleaf::sky {

namespace {

constexpr double pi = 3.14159265358979323846;
constexpr double radians_a_degree = pi / 180;
// Newton's steps square the error, so after a step of a minute what is left
// of it is under a millisecond; the steps end there.
constexpr double settled_step_days = 60 / seconds_a_day;
// The Sun's longitude bends so little that after a step of an hour the
// error left is some 0.1 s.
constexpr double settled_sun_step_days = 1.0 / 24;

// The mean new moon of lunation 0 (Julian Ephemeris Date 2451550.09766) and
// the mean synodic month, for the first guess only.
constexpr double first_mean_new_moon = 5.09766;
constexpr double synodic_month = 29.530588861;

}  // namespace

TtDate solar_term_near(int term, TtDate near) {
    const double target = term_longitude_degrees(term) * radians_a_degree;
    // A first guess from the Sun's mean longitude and anomaly with the two
    // largest terms of its equation of centre, good to a quarter of an hour.
    double t = near.days;
    for (int i = 0; i < 2; ++i) {
        const double mean_longitude = (280.460 + 0.9856474 * t) * radians_a_degree;
        const double anomaly = (357.528 + 0.9856003 * t) * radians_a_degree;
        const double longitude = mean_longitude + (1.915 * std::sin(anomaly) + 0.020 * std::sin(2 * anomaly)) * radians_a_degree;
        t += centred_angle(target - longitude) / (0.9856474 * radians_a_degree);
    }
    // The frame and the nutation of the guess serve the few minutes the
    // steps cover.
    const EclipticOfDate frame = ecliptic_of_date(TtDate{t});
    const double nutation = nutation_in_longitude(TtDate{t});
    for (int i = 0; i < 6; ++i) {
        const MovingLongitude sun = sun_longitude(earth_state(TtDate{t}), frame);
        const double step = centred_angle(sun.longitude + nutation - target) / sun.rate;
        t -= step;
        if (std::fabs(step) < settled_sun_step_days) break;
    }
    return TtDate{t};
}

double term_guess_days(int year, int month, int which) {
    // The first term of a month falls near its 6th, the second near its 21st.
    return (year - 2000) * 365.2425 + (month - 1) * 30.436875 + (which == 0 ? 5.0 : 20.0) - 0.5;
}

TtDate solar_term_of_month(int year, int month, int which) {
    const int term = (2 * ((month + 10) % 12) + 1) + which;
    return solar_term_near(term, TtDate{term_guess_days(year, month, which)});
}

double mean_phase_days(long lunation, MoonPhase phase) {
    return first_mean_new_moon + synodic_month * (static_cast<double>(lunation) + static_cast<int>(phase) / 4.0);
}

TtDate moon_phase_instant(long lunation, MoonPhase phase) {
    const int quarter = static_cast<int>(phase);
    const double target = quarter * (pi / 2);
    // The first guess: the mean phase moved by the two largest terms of the
    // Moon's and the Sun's equations of centre (their mean anomalies at the
    // mean phase), which leaves it within an hour or so of the true one.
    const double k = static_cast<double>(lunation) + quarter / 4.0;
    const double sun_anomaly = (2.5534 + 29.10535670 * k) * radians_a_degree;
    const double moon_anomaly = (201.5643 + 385.81693528 * k) * radians_a_degree;
    const double moon_term = quarter % 2 == 1 ? -0.62801 : quarter == 0 ? -0.40720 : -0.40614;
    double t = mean_phase_days(lunation, phase) + moon_term * std::sin(moon_anomaly) + 0.1724 * std::sin(sun_anomaly);
    // The Sun moves so evenly that its place at the guess, carried on at its
    // rate, stays good to a tenth of a second of time for a few hours; a
    // guess farther off has the Sun taken again where the steps got to.
    for (int pass = 0; pass < 2; ++pass) {
        const TtDate from{t};
        const EclipticOfDate frame = ecliptic_of_date(from);
        const EarthState earth = earth_state(from);
        const MovingLongitude sun = sun_longitude(earth, frame);
        // Newton's steps on the Moon's larger terms, which put it within
        // some ten seconds; then one step on the whole series, which
        // leaves a fraction of a millisecond, since the error is squared.
        const auto step_from = [&](const MoonSeries& series) {
            const MovingLongitude moon = moon_longitude(TtDate{t}, earth, frame, series);
            const double sun_then = sun.longitude + sun.rate * (t - from.days);
            return centred_angle(moon.longitude - sun_then - target) / (moon.rate - sun.rate);
        };
        for (int i = 0; i < 8; ++i) {
            const double step = step_from(moon_series_to_steer_by());
            t -= step;
            if (std::fabs(step) < settled_step_days) break;
        }
        t -= step_from(moon_series());
        if (std::fabs(t - from.days) < 0.2) break;
    }
    return TtDate{t};
}

long lunation_at(TtDate tt) {
    return static_cast<long>(std::floor((tt.days - first_mean_new_moon) / synodic_month));
}

}  // namespace moonleaf::sky
