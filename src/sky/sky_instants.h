// The instants of the solar terms and the Moon's phases that a run shows, in
// Terrestrial Time: read from the table (sky_instants_table.h) for the years
// it holds, computed (computed_instants.h) for any other. Delta T and the
// zone are applied after, so the table does not depend on them.
#pragma once

#include <cstdint>

#include "sky/sky_events.h"
#include "sky/sky_time.h"

namespace moonleaf::sky {

// The first (which 0) or second (which 1) solar term of a Gregorian month.
TtDate term_tt(int year, int month, int which);
// The phase of a mean lunation, counted as sky_events.h counts them.
TtDate phase_tt(long lunation, MoonPhase phase);

// How the table keeps an instant: whole microseconds after its mean instant
// (term_guess_days or mean_phase_days), rounded to the nearest.
inline constexpr double table_ticks_a_day = 86400e6;
std::int64_t table_ticks_of(TtDate tt, double mean_days);
TtDate instant_of_table_ticks(std::int64_t ticks, double mean_days);

}  // namespace moonleaf::sky
