// The day notes as the pages read them: the notes of the year printed, filled
// once at start-up and read-only afterwards.
#pragma once

#include "calendar/day_notes.h"

namespace moonleaf {

extern DayNotes day_notes;

// The stored note of a date (null when it has none) and its holiday flag.
const char* note_of_date(int month, int day);
bool is_holiday_date(int month, int day);

// True when some note has a character beyond ASCII, so that the document
// must print Latin-1.
bool notes_beyond_ascii();

// The note of the date in day_info.month and day_info.day. PostScript runs get
// a text for a PostScript string (empty when the date has none), in the
// scratch text; other runs the stored text, or null.
const char* day_note_text();

}  // namespace moonleaf
