// Start-up of a run: clock defaults and the resource file, and the checks
// after the last option.
#pragma once

#include <cstdint>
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

// The text of the last -y when it was not a whole number that fits 16 bits,
// and the year read from it. Its warning waits for the year's clamp, so that
// one line says what was written and what is printed.
struct MisreadYear {
    std::string text;
    const char* problem;  // "is not a number", "does not fit 16 bits"
    std::int16_t year;
};

// Validates and completes the settings, opens the output and resolves the
// day notes for the year printed. Warnings begin with the program's name; the
// misread -y is told only while the year is still the one read from it (a
// later "Year:" key may have set another).
void finish_settings(const char* program, const std::optional<MisreadYear>& misread_year = std::nullopt);

}  // namespace moonleaf
