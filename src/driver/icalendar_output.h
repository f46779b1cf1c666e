#pragma once

#include <string>

#include "base/output_writer.h"
#include "driver/run.h"

namespace moonleaf {

// The iCalendar document of the run: the events of the month or the year of
// its settings, its day notes among them, stamped with the run's time; the
// terms with their times when a sky is given.
void write_icalendar_output(OutputWriter& out, const std::string& subject, const Run& run,
                            const sky::SkyDays* sky = nullptr);

}  // namespace moonleaf
