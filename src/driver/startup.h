// Start-up of a run: clock defaults and the resource file, and the checks
// after the last option that make the run a value.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "base/diagnostics.h"
#include "base/platform.h"
#include "driver/run.h"
#include "driver/run_draft.h"

namespace moonleaf {

inline constexpr const char* resource_file_name = "moonleaf.ini";

// The places where moonleaf.ini is looked for, in order, for the value of PATH.
std::vector<std::string> resource_search_candidates(const std::optional<std::string>& path_variable);

// Year and month from the clock, then the first moonleaf.ini found. Returns 0
// when one was found (a file that could not be read, or only in part, is
// told of, and the run's status becomes 2), 1 when there is none.
int load_startup_defaults(RunDraft& draft, Platform& platform, Diagnostics& diagnostics);

// Validates and completes the settings, reads the iCalendar stamp and the
// font, opens the output (refused when it is one of the files read) and
// resolves the day notes for each year printed: the run, or the failure that
// ends it. The misread -y is told only while the year is still the one read
// from it (a later "Year:" key may have set another). A font that cannot be
// read, like a -r file before, makes the run's status 2.
RunOrEnd finish_settings(RunDraft draft, Platform& platform, Diagnostics& diagnostics);

}  // namespace moonleaf
