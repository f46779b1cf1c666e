// The twelve two-hour periods of a day and their hour pillars: the fourth
// pillar of a moment, read off by the stem of the day and the time of day.
#pragma once

namespace moonleaf {

inline constexpr int hour_period_count = 12;

// Period i (0..11) runs from hour (2i + 23) mod 24 to hour 2i + 1: the Zi
// period spans midnight, 23-01, and the Hai period is 21-23. A day's Zi
// period is the one that ends at 01:00 on it, so it begins at 23:00 the
// evening before: the hour 23:00-24:00 of a date (whose day changes at
// midnight) is in the Zi period of the next day, and takes its pillar from
// the next day's stem (Bing-Zi, at 23:30 on a Jia day).
constexpr int period_start_hour(int period) { return (2 * period + 23) % 24; }
constexpr int period_end_hour(int period) { return 2 * period + 1; }

struct HourPillar {
    int stem;    // 0..9
    int branch;  // 0..11
};

// The period's branch follows from its starting hour; its stem starts the day
// at 2s (Jia-Zi on Jia and Ji days, Bing-Zi on Yi and Geng days, ...) and
// advances with the branch.
constexpr HourPillar hour_pillar(int day_stem, int period) {
    const int branch = ((period_start_hour(period) + 1) / 2) % 12;
    return {(2 * day_stem + branch) % 10, branch};
}

static_assert(hour_pillar(0, 0).stem == 0 && hour_pillar(0, 0).branch == 0);
static_assert(hour_pillar(1, 0).stem == 2 && hour_pillar(9, 11).stem == 9 && hour_pillar(9, 11).branch == 11);

}  // namespace moonleaf
