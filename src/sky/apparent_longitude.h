// Apparent geocentric ecliptic longitudes of the Sun and the Moon, from ERFA:
// the Earth from eraEpv00, the Moon from ELP/MPP02 (moon_position.h), each corrected for light
// time and aberration and referred to the mean ecliptic and equinox of date
// of the IAU 2006 precession (eraEcm06). Nutation moves the equator, not the
// ecliptic: it shifts every longitude by the same nutation in longitude,
// which the solar terms add (eraNut06a) and the Moon's phases, a difference
// of two longitudes, do without.
#pragma once

#include "sky/moon_position.h"
#include "sky/sky_time.h"

namespace moonleaf::sky {

// A longitude in radians and how fast it grows, in radians a day (from the
// geometric motion: close enough to steer a root-finder).
struct MovingLongitude {
    double longitude = 0;
    double rate = 0;
};

// The precession matrix of a moment, kept for nearby instants: it turns by
// 50" a year, so within a few days it stays good to a millionth of a second
// of arc.
struct EclipticOfDate {
    double matrix[3][3];
};
EclipticOfDate ecliptic_of_date(TtDate tt);

// The Earth at a moment, from eraEpv00: heliocentric and barycentric
// position and velocity (AU, AU a day, ICRS axes).
struct EarthState {
    double heliocentric[2][3];
    double barycentric[2][3];
};
EarthState earth_state(TtDate tt);

// The Sun's longitude on the mean ecliptic of date (nutation not added).
MovingLongitude sun_longitude(const EarthState& earth, const EclipticOfDate& frame);
// The Moon's, likewise, from the series given; the Earth's state serves for
// the aberration, which changes by a fraction of a second of arc in a day.
MovingLongitude moon_longitude(TtDate tt, const EarthState& earth, const EclipticOfDate& frame,
                               const MoonSeries& series = moon_series());

// The nutation in longitude at a moment, in radians (IAU 2006/2000A).
double nutation_in_longitude(TtDate tt);

// An angle brought into [-pi, pi).
double centred_angle(double radians);

}  // namespace moonleaf::sky
