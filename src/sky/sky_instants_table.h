// The instants of the solar terms and the Moon's phases of the years around
// the calendar's, as computed_instants.h gives them, worked out once by
// tools/sky_table instead of by every run (sky_instants_table.cpp is what it
// writes). Each is kept as whole microseconds of Terrestrial Time after a
// mean instant that a run computes in a few operations (sky_instants.h), so
// that the table is integers, the same on every machine, and an instant read
// from it lies within half a microsecond of the one computed.
#pragma once

#include <cstdint>
#include <span>

namespace moonleaf::sky {

struct InstantTable {
    int first_year = 0;  // the two terms of every month of these years
    int last_year = 0;
    long first_lunation = 0;  // the four phases of these lunations
    long last_lunation = 0;
    std::span<const std::int64_t> terms;   // 24 a year, (month - 1) * 2 + which
    std::span<const std::int64_t> phases;  // 4 a lunation, the new moon first
};

extern const InstantTable instant_table;

}  // namespace moonleaf::sky
