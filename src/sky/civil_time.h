// Civil time of a sky instant: the date and clock time at a fixed offset from
// Universal Time, 8 hours for China's standard time.
#pragma once

#include <cstdint>

#include "base/date.h"
#include "sky/sky_time.h"

namespace moonleaf::sky {

inline constexpr int china_offset_seconds = 8 * 3600;

// 2000-01-01 12:00 UT in seconds since 1970-01-01 00:00.
inline constexpr double j2000_unix_seconds = 946728000.0;

struct CivilTime {
    Date date{};
    int hour = 0;
    int minute = 0;
    int second = 0;
    int offset_seconds = 0;  // east of Greenwich
};

// Seconds since 1970-01-01 00:00 UT, as the C library counts time, so that a
// time zone's rules can be looked up for the instant.
std::int64_t unix_seconds_of(UtDate ut);

// The civil date and time of an instant, the seconds cut off rather than
// rounded, so that the minute shown holds the instant and its day is the
// day the instant falls on.
CivilTime civil_time_of(UtDate ut, int offset_seconds);

}  // namespace moonleaf::sky
