// Resource files: settings keys, comments and day-note lines.
#pragma once

#include <string>
#include <vector>

namespace moonleaf {

// Reads the file's keys and notes into the run settings and the day notes.
// Returns 1 when the file cannot be opened, 0 when it was read to its end.
int read_resource_file(const std::string& path);

// Handles one line (or 79-character piece of a longer line) of a resource file.
void read_resource_line(const char* line, const std::string& path, long line_number);

}  // namespace moonleaf
