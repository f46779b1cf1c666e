#include "driver/icalendar_output.h"

#include <vector>

#include "icalendar/ical_document.h"

namespace moonleaf {

void write_icalendar_output(OutputWriter& out, const std::string& subject, const Run& run) {
    const RunSettings& s = run.settings;
    const std::vector<CalendarEvent> events = calendar_events(s.year, s.month, s.bazi != 0, *run.notes);
    write_icalendar(out, {"Chinese calendar " + subject, MOONLEAF_VERSION, run.stamp}, events);
}

}  // namespace moonleaf
