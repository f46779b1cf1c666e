// Whether a run shows the instants of the solar terms and the Moon's phases,
// and in which zone.
#pragma once

#include <cstdint>

namespace moonleaf::sky {

// The zone the times are shown in: China's standard time (UTC+8), the
// calendar's own, or the local zone of the reader's TZ.
enum class TimeZoneChoice : std::uint8_t { beijing, local };

// What a run asks: "Times: yes" (or -T) shows them, "Times: local" in the
// local zone.
struct TimesRequest {
    bool shown = false;
    TimeZoneChoice zone = TimeZoneChoice::beijing;
};

}  // namespace moonleaf::sky
