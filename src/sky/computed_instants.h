// The instants of the solar terms and the Moon's phases computed the long way,
// from the ephemerides (sky_events.h): some milliseconds each, most of it in
// the Earth's and the Moon's series. This is what tools/sky_table writes into
// the table that runs read (sky_instants_table.h), what the tests hold that
// table to, and what a year outside the table is given.
#pragma once

#include "sky/sky_events.h"
#include "sky/sky_time.h"

namespace moonleaf::sky {

// The first (which 0) or second (which 1) solar term of a Gregorian month.
TtDate computed_term_instant(int year, int month, int which);
// The phase of a mean lunation, counted as sky_events.h counts them.
TtDate computed_phase_instant(long lunation, MoonPhase phase);

}  // namespace moonleaf::sky
