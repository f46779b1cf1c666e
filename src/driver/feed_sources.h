// What an iCalendar run tells of itself beyond its events: the files its
// notes come from, the years their official arrangements cover, and the
// zone its local times are in.
#pragma once

#include <string>
#include <vector>

#include "base/platform.h"
#include "driver/run_draft.h"
#include "icalendar/calendar_description.h"
#include "icalendar/ical_timezone.h"

namespace moonleaf {

struct FeedSources {
    std::vector<std::string> files;  // the name of each file read, without its directory
    std::vector<ArrangedYears> arrangements;
    CalendarZone zone;
};

// China's standard time as Asia/Shanghai, or with "Times: local" the zone
// of TZ, with the changes of its offset through the years printed when the
// feed has events in local time (ical.workday). The settings are the run's,
// complete.
FeedSources feed_sources_of(const RunDraft& draft, const RunSettings& settings, YearSpan years, Platform& platform);

}  // namespace moonleaf
