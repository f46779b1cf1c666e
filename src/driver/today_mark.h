// Whether the text calendars mark today's cell: only for a reader at a
// terminal that shows reverse video.
#pragma once

#include <optional>

#include "base/platform.h"
#include "driver/run_settings.h"

namespace moonleaf {

// Today, when the output is standard output on a terminal, TERM names one
// that is not "dumb" and NO_COLOR is unset or empty; otherwise none,
// so that files and pipes get the calendar byte for byte as always.
std::optional<Date> today_mark(const RunSettings& run, Platform& platform);

}  // namespace moonleaf
