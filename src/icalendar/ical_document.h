// An iCalendar document (RFC 5545, text/calendar): one calendar of all-day
// and timed events, in UTF-8 with CR LF line ends, with the calendar
// properties a subscribing client reads (RFC 7986): its name and what it
// holds, and that it is fetched again every day.
#pragma once

#include <cstdint>
#include <span>
#include <string>

#include "base/output_writer.h"
#include "icalendar/calendar_events.h"
#include "icalendar/ical_timezone.h"

namespace moonleaf {

struct CalendarHeader {
    std::string name;             // X-WR-CALNAME, the name a client shows for the calendar
    std::string product_version;  // of the program, for PRODID
    std::int64_t stamp;           // the run's time, seconds since 1970-01-01 00:00 UTC
    std::string description{};    // X-WR-CALDESC and DESCRIPTION: what the calendar holds
    // X-WR-TIMEZONE, and the VTIMEZONE of the events in local time.
    CalendarZone zone{};
    // Events in local time follow (the working hours): the header gives the
    // zone's VTIMEZONE.
    bool local_times = false;
};

// The whole document; the header has the VTIMEZONE when any event is in
// local time.
void write_icalendar(OutputWriter& out, CalendarHeader header, std::span<const CalendarEvent> events);

// The same document piece by piece, for a feed of many years written as its
// events are made: the header when it is made, then the events as they come,
// then the end on finish().
class IcalendarDocument {
public:
    IcalendarDocument(OutputWriter& out, const CalendarHeader& header);
    void add(std::span<const CalendarEvent> events);
    void finish();

private:
    OutputWriter& out_;
    std::string stamp_line_;  // DTSTAMP, the run's time, with the line's end
    std::string zone_;   // the TZID of the events in local time
};

}  // namespace moonleaf
