// The notes of a month under its text calendar: a line a note, with the day,
// its weekday and its lunar date.
#pragma once

#include <cstdint>

#include "base/output_mode.h"
#include "base/output_writer.h"
#include "notes/day_notes.h"
#include "glyphs/note_encoding.h"
#include "sky/day_sky.h"

namespace moonleaf {

// Nothing for a month without notes or holidays; else a blank line and the
// notes in day order. With the sky, each term and each of the Moon's phases
// is listed with its time before the day's notes.
void write_month_notes(OutputWriter& out, OutputMode mode, std::int16_t year, std::int16_t month,
                       const DayNotes& notes, NoteEncoder& encoder, const sky::SkyDays* sky = nullptr);

}  // namespace moonleaf
