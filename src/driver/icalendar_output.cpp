#include "driver/icalendar_output.h"

#include <cstdint>
#include <optional>
#include <vector>

#include "base/fatal_error.h"
#include "base/run_settings.h"
#include "base/run_time.h"
#include "icalendar/ical_document.h"

namespace moonleaf {

std::int64_t icalendar_stamp() {
    const std::optional<std::int64_t> stamp = run_time_utc();
    if (!stamp) fatal_error("SOURCE_DATE_EPOCH is not a number of seconds.");
    return *stamp;
}

void write_icalendar_output(OutputWriter& out, const std::string& subject, const DayNotes& notes) {
    const std::vector<CalendarEvent> events =
        calendar_events(settings.year, settings.month, settings.bazi != 0, notes);
    write_icalendar(out, {"Chinese calendar " + subject, MOONLEAF_VERSION, icalendar_stamp()}, events);
}

}  // namespace moonleaf
