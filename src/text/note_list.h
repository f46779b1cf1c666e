// The notes of a month under its text calendar: a line a note, with the day,
// its weekday and its lunar date.
#pragma once

#include <cstdint>

#include "base/output_mode.h"
#include "base/output_writer.h"
#include "notes/day_notes.h"
#include "glyphs/note_encoding.h"

namespace moonleaf {

// Nothing for a month without notes or holidays; else a blank line and the
// notes in day order.
void write_month_notes(OutputWriter& out, OutputMode mode, std::int16_t year, std::int16_t month,
                       const DayNotes& notes, NoteEncoder& encoder);

}  // namespace moonleaf
