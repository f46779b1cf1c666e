/*
 * Computes solar and lunar positions directly from the sky library's state functions, and lists
 * phases by trying each lunation near a span. The results serve as a yardstick for searches that
 * reach the same instants by other means.
 */
#include "support/sky_reference.h"

#include <cmath>

#include "sky/apparent_longitude.h"
#include "sky/civil_time.h"

namespace moonleaf::testing {

using namespace sky;

double apparent_sun_longitude(TtDate tt) {
    return centred_angle(sun_longitude(earth_state(tt), ecliptic_of_date(tt)).longitude + nutation_in_longitude(tt));
}

// Nutation shifts both longitudes alike and cancels in the difference, so it is not added here.
double apparent_elongation(TtDate tt) {
    const EclipticOfDate frame = ecliptic_of_date(tt);
    const EarthState earth = earth_state(tt);
    return centred_angle(moon_longitude(tt, earth, frame).longitude - sun_longitude(earth, frame).longitude);
}

std::vector<PhaseInstant> moon_phases_between(TtDate from, TtDate to) {
    std::vector<PhaseInstant> phases;
    // True phases lie within a day of the mean ones.
    const long first = lunation_at(TtDate{from.days - 1});
    const long last = lunation_at(TtDate{to.days + 1});
    for (long lunation = first; lunation <= last; ++lunation) {
        for (const MoonPhase phase :
             {MoonPhase::new_moon, MoonPhase::first_quarter, MoonPhase::full_moon, MoonPhase::last_quarter}) {
            const double mean = mean_phase_days(lunation, phase);
            // Phases whose mean lies more than a day outside the span are dropped before the
            // costlier search for the true instant.
            if (mean < from.days - 1 || mean >= to.days + 1) continue;
            const TtDate tt = moon_phase_instant(lunation, phase);
            // The end is excluded, so adjoining spans do not both list a phase on their border.
            if (tt.days >= from.days && tt.days < to.days) phases.push_back({phase, tt});
        }
    }
    return phases;
}

// A local time of 86390 s rounds to day 1 and gives -10; 20 s rounds to day 0 and gives 20.
double seconds_from_midnight(UtDate ut, int offset_seconds) {
    const double local = j2000_unix_seconds + ut.days * seconds_a_day + offset_seconds;
    return local - std::round(local / seconds_a_day) * seconds_a_day;
}

}  // namespace moonleaf::testing
