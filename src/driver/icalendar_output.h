#pragma once

#include <cstdint>
#include <string>

#include "base/output_writer.h"
#include "calendar/day_notes.h"

namespace moonleaf {

// The time the run's events are stamped with. A SOURCE_DATE_EPOCH that is not
// a number of seconds ends the run with status 1; start-up asks before it
// opens the output, so that such a run leaves an existing file as it was.
std::int64_t icalendar_stamp();

// The iCalendar document of the run: the events of the month or the year of
// the settings, the day notes among them, stamped with the run's time.
void write_icalendar_output(OutputWriter& out, const std::string& subject, const DayNotes& notes);

}  // namespace moonleaf
