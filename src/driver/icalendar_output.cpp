#include "driver/icalendar_output.h"

#include <chrono>
#include <vector>

#include "icalendar/calendar_description.h"
#include "icalendar/ical_document.h"
#include "icalendar/note_recurrence.h"
#include "model/day_span.h"

namespace moonleaf {

void write_icalendar_output(OutputWriter& out, const std::string& subject, const Run& run,
                            const sky::SkyDays* sky) {
    const RunSettings& s = run.settings;
    const Date made{std::chrono::floor<std::chrono::days>(std::chrono::sys_seconds{std::chrono::seconds{run.stamp}})};
    const FeedFacts facts{subject, s.ical_events, run.feed.files, run.feed.arrangements, made, MOONLEAF_VERSION};
    // Working hours are the events in local time.
    IcalendarDocument document(out, {"Chinese calendar " + subject, MOONLEAF_VERSION, run.stamp,
                                     calendar_description(facts), run.feed.zone, s.ical_events.work_hours.has_value()});
    // Each event's UID comes from its date and content, so that a client
    // holding the events of an overlapping range updates them.
    std::vector<CalendarEvent> events;
    for (const RunYear& year : run.years) {
        const DaySpan days = days_of_month_or_year(year.year, s.month, *year.notes, sky);
        append_calendar_events(days, s.bazi, s.ical_events, events, year.notes->any_badge());
        // The days off of a holiday are one event, across the turn of a year too.
        join_day_runs(events);
        // A year's events go out as they are made, but for a run that the
        // next year may go on with, and unless a lunar note's days of all the
        // years become one event.
        if (s.ical_recur == NoteRecurrence::per_year) {
            const auto done = static_cast<std::ptrdiff_t>(events_before_open_runs(events, days.back().date()));
            document.add({events.data(), static_cast<std::size_t>(done)});
            events.erase(events.begin(), events.begin() + done);
        }
    }
    gather_lunar_notes(events, s.ical_recur, s.month == 0 || s.month == 13);
    document.add(events);
    document.finish();
}

}  // namespace moonleaf
