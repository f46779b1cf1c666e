#include "driver/icalendar_output.h"

#include <vector>

#include "model/day_span.h"
#include "icalendar/ical_document.h"
#include "icalendar/note_recurrence.h"

namespace moonleaf {

void write_icalendar_output(OutputWriter& out, const std::string& subject, const Run& run,
                            const sky::SkyDays* sky) {
    const RunSettings& s = run.settings;
    IcalendarDocument document(out, {"Chinese calendar " + subject, MOONLEAF_VERSION, run.stamp});
    // Each event's UID comes from its date and content, so that a client
    // holding the events of an overlapping range updates them.
    std::vector<CalendarEvent> events;
    for (const RunYear& year : run.years) {
        append_calendar_events(days_of_month_or_year(year.year, s.month, *year.notes, sky), s.bazi, s.ical_events, events);
        // A year's events go out as they are made, unless a lunar note's
        // days of all the years become one event.
        if (s.ical_recur == NoteRecurrence::per_year) {
            document.add(events);
            events.clear();
        }
    }
    gather_lunar_notes(events, s.ical_recur, s.month == 0 || s.month == 13);
    document.add(events);
    document.finish();
}

}  // namespace moonleaf
