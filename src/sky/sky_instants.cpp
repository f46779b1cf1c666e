/*
 * Serves an instant from the table when its year or lunation lies within the table's inclusive
 * bounds, and computes it otherwise.
 */
#include "sky/sky_instants.h"

#include <cmath>
#include <cstddef>

#include "sky/computed_instants.h"
#include "sky/sky_instants_table.h"

namespace moonleaf::sky {

// Negative when the instant precedes its mean: half a day before gives -43200000000, too large for
// 32 bits.
std::int64_t table_ticks_of(TtDate tt, double mean_days) {
    return std::llround((tt.days - mean_days) * table_ticks_a_day);
}

TtDate instant_of_table_ticks(std::int64_t ticks, double mean_days) {
    return TtDate{mean_days + static_cast<double>(ticks) / table_ticks_a_day};
}

TtDate term_tt(int year, int month, int which) {
    const InstantTable& table = instant_table;
    if (year < table.first_year || year > table.last_year) return computed_term_instant(year, month, which);
    // Needs month 1..12 and which 0 or 1: February's second term in the first year is entry 2 + 1
    // = 3.
    const auto at = static_cast<std::size_t>((year - table.first_year) * 24 + (month - 1) * 2 + which);
    return instant_of_table_ticks(table.terms[at], term_guess_days(year, month, which));
}

TtDate phase_tt(long lunation, MoonPhase phase) {
    const InstantTable& table = instant_table;
    if (lunation < table.first_lunation || lunation > table.last_lunation) return computed_phase_instant(lunation, phase);
    const auto at = static_cast<std::size_t>((lunation - table.first_lunation) * 4 + static_cast<int>(phase));
    // The mean must be the one the ticks were counted from; changing mean_phase_days alone would
    // shift every phase read here.
    return instant_of_table_ticks(table.phases[at], mean_phase_days(lunation, phase));
}

}  // namespace moonleaf::sky
