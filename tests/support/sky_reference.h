// The sky taken the long way, for the checks of the library's searches: the
// apparent longitudes computed afresh at an instant, every phase of a span,
// and how far an instant lies from a civil midnight.
#pragma once

#include <vector>

#include "sky/sky_events.h"
#include "sky/sky_time.h"

namespace moonleaf::testing {

// The Sun's apparent longitude of date in full, nutation included, with a
// fresh frame: what the root-finders' results are checked against.
double apparent_sun_longitude(sky::TtDate tt);
// The Moon's apparent longitude minus the Sun's, in full.
double apparent_elongation(sky::TtDate tt);

// Every phase whose instant lies in [from, to), in order.
std::vector<sky::PhaseInstant> moon_phases_between(sky::TtDate from, sky::TtDate to);

// Seconds from the civil midnight nearest to the instant (negative before it).
double seconds_from_midnight(sky::UtDate ut, int offset_seconds);

}  // namespace moonleaf::testing
