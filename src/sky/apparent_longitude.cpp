#include "sky/apparent_longitude.h"

#include <cmath>

#include <erfa.h>
#include <erfam.h>

namespace moonleaf::sky {

namespace {

// Light takes this many days to cross one astronomical unit.
constexpr double light_days_an_au = ERFA_AULT / ERFA_DAYSEC;

double length_of(const double p[3]) { return std::sqrt(p[0] * p[0] + p[1] * p[1] + p[2] * p[2]); }

// ERFA's routines take matrices and vectors as writable arrays, and write
// nothing into their inputs.
void rotate(const EclipticOfDate& frame, const double p[3], double out[3]) {
    eraRxp(const_cast<double(*)[3]>(frame.matrix), const_cast<double*>(p), out);
}

// The longitude of a direction given in ICRS axes, on the ecliptic of date,
// and its rate from the geometric velocity.
MovingLongitude longitude_in(const EclipticOfDate& frame, const double direction[3], const double velocity[3],
                             const double geometric[3]) {
    double ecliptic[3];
    rotate(frame, direction, ecliptic);
    double position[3];
    double motion[3];
    rotate(frame, geometric, position);
    rotate(frame, velocity, motion);
    const double plane = position[0] * position[0] + position[1] * position[1];
    return {std::atan2(ecliptic[1], ecliptic[0]), (position[0] * motion[1] - position[1] * motion[0]) / plane};
}

// The apparent direction of a body seen from the Earth's centre: its
// geometric place `position` (AU, ICRS axes, from the geocentre) moved back
// along its barycentric velocity by the light time, then displaced by the
// aberration of the Earth's barycentric velocity.
void apparent_direction(const double position[3], const double body_velocity[3], const double earth_velocity[3],
                        double sun_distance, double direction[3]) {
    const double light_time = length_of(position) * light_days_an_au;
    double retarded[3];
    for (int i = 0; i < 3; ++i) retarded[i] = position[i] - body_velocity[i] * light_time;
    double unit[3];
    double length;
    eraPn(retarded, &length, unit);
    double v[3];
    for (int i = 0; i < 3; ++i) v[i] = earth_velocity[i] * light_days_an_au;
    const double bm1 = std::sqrt(1.0 - eraPdp(v, v));
    eraAb(unit, v, sun_distance, bm1, direction);
}

}  // namespace

double centred_angle(double radians) {
    const double turn = 2 * ERFA_DPI;
    double a = std::fmod(radians + ERFA_DPI, turn);
    if (a < 0) a += turn;
    return a - ERFA_DPI;
}

EclipticOfDate ecliptic_of_date(TtDate tt) {
    EclipticOfDate frame;
    eraEcm06(j2000_julian_date, tt.days, frame.matrix);
    return frame;
}

EarthState earth_state(TtDate tt) {
    EarthState earth;
    eraEpv00(j2000_julian_date, tt.days, earth.heliocentric, earth.barycentric);
    return earth;
}

MovingLongitude sun_longitude(const EarthState& earth, const EclipticOfDate& frame) {
    const auto& heliocentric = earth.heliocentric;
    const auto& barycentric = earth.barycentric;
    double position[3];
    double sun_velocity[3];
    double geometric_velocity[3];
    for (int i = 0; i < 3; ++i) {
        position[i] = -heliocentric[0][i];
        // The Sun's own barycentric motion: what light time undoes.
        sun_velocity[i] = barycentric[1][i] - heliocentric[1][i];
        geometric_velocity[i] = -heliocentric[1][i];
    }
    double direction[3];
    apparent_direction(position, sun_velocity, barycentric[1], length_of(position), direction);
    return longitude_in(frame, direction, geometric_velocity, position);
}

MovingLongitude moon_longitude(TtDate tt, const EarthState& earth, const EclipticOfDate& frame,
                               const MoonSeries& series) {
    const auto& heliocentric = earth.heliocentric;
    const auto& barycentric = earth.barycentric;
    const MoonState moon = moon_state(tt, series);
    // The Moon's barycentric velocity is its geocentric one plus the Earth's.
    double body_velocity[3];
    for (int i = 0; i < 3; ++i) body_velocity[i] = moon.velocity[i] + barycentric[1][i];
    double direction[3];
    apparent_direction(moon.position, body_velocity, barycentric[1], length_of(heliocentric[0]), direction);
    return longitude_in(frame, direction, moon.velocity, moon.position);
}

double nutation_in_longitude(TtDate tt) {
    double dpsi;
    double deps;
    eraNut06a(j2000_julian_date, tt.days, &dpsi, &deps);
    return dpsi;
}

}  // namespace moonleaf::sky
