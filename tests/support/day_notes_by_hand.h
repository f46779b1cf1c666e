// Day notes put into a year's table by hand, for the tests of what the
// layouts make of them.
#pragma once

#include <cstddef>
#include <utility>

#include "calendar/gregorian.h"
#include "notes/day_notes.h"

namespace moonleaf::testing {

// Adds a note at the end of a date's notes; a note without a written text
// takes its UTF-8 text for it, as a note line does. A date without a slot
// takes none.
inline void add_note(DayNotes& notes, int month, int day, DayNote note) {
    const int slot = note_slot(month, day);
    if (slot < 0 || slot >= 366) return;
    if (note.written_text.empty()) note.written_text = note.text;
    notes.day_notes[static_cast<std::size_t>(slot)].push_back(std::move(note));
}

}  // namespace moonleaf::testing
