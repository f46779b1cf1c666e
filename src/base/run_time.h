// The moment of a run, as documents stamp it. SOURCE_DATE_EPOCH, the
// reproducible-builds convention, fixes it when set, so that two runs write
// the same bytes: packaging and the whole-run tests rely on that.
#pragma once

#include <cstdint>
#include <optional>
#include <string>

#include "base/platform.h"

namespace moonleaf {

inline constexpr const char* fixed_time_variable = "SOURCE_DATE_EPOCH";

// The latest moment a document can stamp: 9999-12-31 23:59:59 UTC.
inline constexpr std::int64_t last_stamp_seconds = 253402300799;

// Seconds since 1970-01-01 00:00 UTC: SOURCE_DATE_EPOCH when it is set and
// not empty, else the platform's clock. Null when the variable holds anything
// but a number of seconds from 0 to last_stamp_seconds.
std::optional<std::int64_t> run_time_utc(Platform& platform);

// "20270101000000": seconds since 1970-01-01 00:00 UTC as the year, month,
// day, hour, minute and second of that moment in UTC, the form documents
// stamp their time in.
std::string utc_digits(std::int64_t seconds);

}  // namespace moonleaf
