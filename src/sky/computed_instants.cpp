/*
 * Passes both requests unchanged to the functions of sky_events.h, checking no argument and
 * keeping no result here.
 */
#include "sky/computed_instants.h"

namespace moonleaf::sky {

TtDate computed_term_instant(int year, int month, int which) { return solar_term_of_month(year, month, which); }

TtDate computed_phase_instant(long lunation, MoonPhase phase) { return moon_phase_instant(lunation, phase); }

}  // namespace moonleaf::sky
