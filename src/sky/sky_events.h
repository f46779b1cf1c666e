// The instants of the solar terms and of the Moon's four phases, found by
// Newton's method on the apparent longitudes (apparent_longitude.h), each
// from a guess of the mean motions, to a tenth of a second.
#pragma once

#include "sky/sky_time.h"

namespace moonleaf::sky {

// The Sun's apparent longitude, in degrees, at solar term n (1 for Lichun at
// 315 degrees, then every 15 degrees, to 24 for Dahan at 300).
constexpr double term_longitude_degrees(int term) { return static_cast<double>((300 + 15 * term) % 360); }

// The instant of solar term `term` (1..24) nearest to the TT moment `near`,
// which must be within about ten days of it.
TtDate solar_term_near(int term, TtDate near);

// The instant of the first (which 0) or second (which 1) solar term of a
// Gregorian month: February's first is Lichun.
TtDate solar_term_of_month(int year, int month, int which);
// Where the search for that term starts, TT days since J2000.0: the true
// instant lies within a day or two of it.
double term_guess_days(int year, int month, int which);

enum class MoonPhase { new_moon, first_quarter, full_moon, last_quarter };

struct PhaseInstant {
    MoonPhase phase;
    TtDate tt;
};

// The phase of mean lunation `lunation` (0 for the new moon of 6 January 2000,
// counted on by one a synodic month) and quarter.
TtDate moon_phase_instant(long lunation, MoonPhase phase);

// The mean phase, TT days since J2000.0: the true one lies within a day of it.
double mean_phase_days(long lunation, MoonPhase phase);
// The lunation whose mean new moon is the last at or before the moment.
long lunation_at(TtDate tt);

}  // namespace moonleaf::sky
