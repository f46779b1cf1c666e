// The day notes as the pages read them: the notes of the year printed, filled
// once at start-up and read-only afterwards.
#pragma once

#include <string>

#include "calendar/day_notes.h"

namespace moonleaf {

extern DayNotes day_notes;

// The stored note of a date (null when it has none) and its holiday flag.
const char* note_of_date(int month, int day);
bool is_holiday_date(int month, int day);

// True when some note has a character beyond ASCII, so that the document
// must print Latin-1.
bool notes_beyond_ascii();

// The note of a date as stored, empty when the date has none: the devices
// make any text safe for their printers.
std::string day_note_text(int month, int day);

}  // namespace moonleaf
