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

}  // namespace moonleaf
