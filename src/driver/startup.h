// Start-up of a run: clock defaults and the resource file, and the checks
// after the last option.
#pragma once

#include <optional>
#include <string>
#include <vector>

namespace moonleaf {

inline constexpr const char* resource_file_name = "moonleaf.ini";

// The places where moonleaf.ini is looked for, in order, for the value of PATH.
std::vector<std::string> resource_search_candidates(const std::optional<std::string>& path_variable);

// Year and month from the clock, then the first moonleaf.ini found. Returns 0
// when a file was read, 1 when none could be opened.
int load_startup_defaults();

// Validates and completes the settings, opens the output and resolves the
// day notes for the year printed. Warnings begin with the program's name.
void finish_settings(const char* program);

}  // namespace moonleaf
