#pragma once

#include <string>

#include "base/output_writer.h"
#include "calendar/day_notes.h"

namespace moonleaf {

// The iCalendar document of the run: the events of the month or the year of
// the settings, the day notes among them, stamped with the run's time.
// A SOURCE_DATE_EPOCH that is not a number of seconds ends the run with
// status 1 before anything is written.
void write_icalendar_output(OutputWriter& out, const std::string& subject, const DayNotes& notes);

}  // namespace moonleaf
