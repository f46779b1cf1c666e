// The day notes of a run: every note line of the resource files is kept as a
// rule, in the order read, and the rules are resolved once, when the settings
// are complete, for the year that is printed.
#pragma once

#include <cstdint>
#include <vector>

#include "calendar/day_notes.h"

namespace moonleaf {

extern std::vector<NoteRule> note_rules;

// Resolves the rules for the year into the notes the pages read, and reports
// each weekday rule that has no such day in it; in the page modes it first
// warns of each note whose text has characters the printers cannot print.
void settle_day_notes(std::int16_t year);

}  // namespace moonleaf
