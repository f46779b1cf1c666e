// Resource files: settings keys, comments and day-note lines.
#pragma once

#include <cstdint>
#include <string>

#include "base/diagnostics.h"
#include "base/regular_file.h"
#include "driver/resource_text.h"
#include "driver/run_draft.h"

namespace moonleaf {

// Applies the file's keys to the draft's settings and its note lines to its
// note rules, but for "ical.alarm:", which is the reminder of the file's own
// notes only (the settings' ical_alarm_days is the default of the files
// without one). The result says why a file was not read (OpenProblem::none
// when it was opened), and why its reading stopped early, what was read
// before that applying all the same.
struct ResourceFileResult {
    OpenProblem problem = OpenProblem::none;
    // What the system said: why the file could not be opened, or, with
    // OpenProblem::none, why a read failed partway.
    std::string reason;
    // The reminder of the file's notes: its "ical.alarm:", else the run's
    // default, which the reading leaves as it was.
    std::int16_t alarm_days = 0;
};
ResourceFileResult apply_resource_text(const ResourceText& file, RunDraft& draft, Diagnostics& diagnostics);

// The warning for a -r file that was not read, or not to its end; nothing
// for one that was. True when it warned: the run then ends with status 2.
[[nodiscard]] bool warn_unread_resource_file(const std::string& path, const ResourceFileResult& result,
                                             Diagnostics& diagnostics);

// The file a line comes from: its path for messages, and its place among the
// files read (the draft's note_files), which its notes carry.
struct NoteSource {
    const std::string& path;
    int index;
    std::uint64_t file_key = 0;  // NoteRule::file_key of its rules
};

// Handles one line of a resource file: its text with the line feed when the
// line had an end. A faulty "Year:" becomes the draft's misread year.
void read_resource_line(const char* line, const NoteSource& source, long line_number, RunDraft& draft,
                        Diagnostics& diagnostics);

}  // namespace moonleaf
