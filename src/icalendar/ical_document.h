// An iCalendar document (RFC 5545, text/calendar): one calendar of all-day
// events, in UTF-8 with CR LF line ends.
#pragma once

#include <cstdint>
#include <span>
#include <string>

#include "base/output_writer.h"
#include "icalendar/calendar_events.h"

namespace moonleaf {

struct CalendarHeader {
    std::string name;             // X-WR-CALNAME, the name a client shows for the calendar
    std::string product_version;  // of the program, for PRODID
    std::int64_t stamp;           // the run's time, seconds since 1970-01-01 00:00 UTC
};

void write_icalendar(OutputWriter& out, const CalendarHeader& header, std::span<const CalendarEvent> events);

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
    std::string stamp_;  // DTSTAMP, the run's time
};

}  // namespace moonleaf
