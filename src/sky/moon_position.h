// The Moon's geometric geocentric place by ELP/MPP02 (Chapront and Francou,
// 2003), the lunar theory fitted to JPL's DE405 ephemeris, good to a few
// thousandths of a second of arc over the centuries the calendar spans.
#pragma once

#include "sky/moon_series.h"
#include "sky/sky_time.h"

namespace moonleaf::sky {

// Position (AU) and velocity (AU a day) from the Earth's centre, ICRS axes.
struct MoonState {
    double position[3];
    double velocity[3];
};

// The series the program carries (those terms that can move a phase at all).
const MoonSeries& moon_series();
// Their terms of at least 1" (or 1 km): a place good to some ten seconds of
// arc, at a twentieth of the cost, to steer the search for a phase by
// before the whole series gives the last step.
const MoonSeries& moon_series_to_steer_by();

MoonState moon_state(TtDate tt, const MoonSeries& series = moon_series());

}  // namespace moonleaf::sky
