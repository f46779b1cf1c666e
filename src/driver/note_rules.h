// The day notes of a run: every note line of the resource files is kept as a
// rule, in the order read, and the rules are resolved once, when the settings
// are complete, for the year that is printed.
#pragma once

#include <cstdint>
#include <vector>

#include "calendar/day_notes.h"

namespace moonleaf {

// The rules gathered so far. A start-up accumulator: the resource files are
// read from the defaults and from -r options in the middle of the option
// scan, whose calls would otherwise all have to carry it; nothing reads it
// after settle_day_notes.
extern std::vector<NoteRule> note_rules;

// Resolves the rules for the year into the notes of the run, and reports
// each weekday rule that has no such day in it; in the page modes it first
// warns of each note whose text has characters the printers cannot print.
void settle_day_notes(std::int16_t year);

// The notes of the year printed: settled once at the end of start-up and
// read-only afterwards, as the settings are. write_calendar hands them to
// the pages and to the iCalendar output.
const DayNotes& settled_day_notes();

// No rules and no notes, as before the first resource file (a new run in
// the tests).
void forget_day_notes();

}  // namespace moonleaf
