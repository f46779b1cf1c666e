#include "driver/icalendar_output.h"

#include <chrono>
#include <iterator>
#include <vector>

#include "icalendar/calendar_description.h"
#include "icalendar/ical_document.h"
#include "model/day_span.h"

namespace moonleaf {

void write_icalendar_output(OutputWriter& out, const std::string& subject, const Run& run,
                            const sky::SkyDays* sky) {
    const RunSettings& s = run.settings;
    // Each event's UID comes from its date and content, so that a client
    // holding the events of an overlapping range updates them.
    std::vector<CalendarEvent> events;
    for (const RunYear& year : run.years) {
        std::vector<CalendarEvent> of_year = calendar_events(days_of_month_or_year(year.year, s.month, *year.notes, sky),
                                                             s.bazi, s.ical_events, year.notes->any_badge());
        events.insert(events.end(), std::make_move_iterator(of_year.begin()), std::make_move_iterator(of_year.end()));
    }
    // The days off of a holiday are one event, across the turn of a year too.
    join_day_runs(events);
    const Date made{std::chrono::floor<std::chrono::days>(std::chrono::sys_seconds{std::chrono::seconds{run.stamp}})};
    const FeedFacts facts{subject, s.ical_events, run.feed.files, run.feed.arrangements, made, MOONLEAF_VERSION};
    write_icalendar(out, {"Chinese calendar " + subject, MOONLEAF_VERSION, run.stamp, calendar_description(facts),
                          run.feed.zone},
                    events);
}

}  // namespace moonleaf
