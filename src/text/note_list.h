// The notes of a month under its text calendar: a line a note, with the day,
// its weekday and its lunar date.
#pragma once

#include "base/output_form.h"
#include "base/output_writer.h"
#include "notes/day_notes.h"
#include "glyphs/note_encoding.h"
#include "model/day_span.h"
#include "text/chinese_words.h"

namespace moonleaf {

// Nothing for a month without notes, holidays or times; else a blank line
// and the notes in day order. With the times asked for, each term and each
// of the Moon's phases is listed with its time before the day's notes. The
// weekdays are named as words has them. With the almanac every day is
// listed, with its 宜 and 忌 and its counted days of the terms after its
// notes (almanac_lines.h).
void write_month_notes(OutputWriter& out, const OutputForm& form, WeekdayWords words, const DaySpan& month,
                       NoteEncoder& encoder, bool almanac = false);

}  // namespace moonleaf
