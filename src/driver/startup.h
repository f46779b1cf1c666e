// Start-up of a run: clock defaults and the resource file, and the checks
// after the last option that make the run a value.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "base/diagnostics.h"
#include "base/platform.h"
#include "calendar/day_notes.h"
#include "driver/run.h"
#include "driver/run_settings.h"

namespace moonleaf {

inline constexpr const char* resource_file_name = "moonleaf.ini";

// The places where moonleaf.ini is looked for, in order, for the value of PATH.
std::vector<std::string> resource_search_candidates(const std::optional<std::string>& path_variable);

// The last -y or "Year:" key when its text was not a whole number that fits
// 16 bits, and the year read from it. Its warning waits for the year's clamp,
// so that one line says what was written and what is printed.
struct MisreadYear {
    std::string what;  // as the warning names it: -y "99999", or the key, its text and its file
    const char* problem;  // "is not a number", "does not fit 16 bits"
    std::int16_t year;
};

// The years of the last -y when it named a range, "-y 2025-2045"; first is
// never after last.
struct YearRange {
    std::int16_t first;
    std::int16_t last;
};

// What start-up has gathered before the settings are complete: the settings
// as read so far, every note line of the resource files in the order read,
// and the story of a faulty -y or "Year:", or the range of the last -y (a
// later "Year:" key drops it).
struct RunDraft {
    RunSettings settings;
    std::vector<NoteRule> note_rules;
    std::vector<std::string> note_files;  // the files read, in order: a note rule's source indexes it
    std::optional<MisreadYear> misread_year;
    bool date_given = false;  // -y or -m, or the words for them: the agenda starts there, not today
    std::optional<YearRange> year_range;
};

// Year and month from the clock, then the first moonleaf.ini found. Returns 0
// when a file was read (if only in part: a failed read is told), 1 when none
// could be opened.
int load_startup_defaults(RunDraft& draft, Platform& platform, Diagnostics& diagnostics);

// Validates and completes the settings, reads the iCalendar stamp, opens the
// output and resolves the day notes for each year printed: the run, or the
// failure that ends it. Warnings begin with the program's name; the misread
// -y is told only while the year is still the one read from it (a later
// "Year:" key may have set another).
RunOrEnd finish_settings(RunDraft draft, const char* program, Platform& platform, Diagnostics& diagnostics);

}  // namespace moonleaf
