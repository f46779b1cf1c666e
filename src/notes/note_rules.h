// The day notes of a run: every note line of the resource files is kept as a
// rule, in the order read, and the rules are resolved once for each year
// printed, when the settings are complete.
#pragma once

#include <cstdint>
#include <memory>
#include <span>
#include <string>

#include "base/diagnostics.h"
#include "notes/day_notes.h"

namespace moonleaf {

// The file that gave a rule (its source among files), for messages; empty
// when it is none of them.
const char* file_of_rule(const NoteRule& rule, std::span<const std::string> files);

// The notes of the rules for the year, with a warning, naming the file and
// the line, for each rule that names no day of it.
std::unique_ptr<const DayNotes> settle_day_notes(std::span<const NoteRule> rules, std::span<const std::string> files,
                                                 std::int16_t year, Diagnostics& diagnostics);

}  // namespace moonleaf
