// The agenda: what the days from a first to a last bring, one line each,
// in date order and ready for grep: the first day of a lunar month, a solar
// term, every note of the day.
#pragma once

#include <memory>
#include <vector>

#include "base/date.h"
#include "base/output_form.h"
#include "base/output_writer.h"
#include "glyphs/note_encoding.h"
#include "model/day.h"
#include "model/day_span.h"
#include "notes/day_notes.h"
#include "text/chinese_words.h"

namespace moonleaf {

struct AgendaDays {
    Date first;
    Date last;  // never before first
    // The notes of every year the days touch, each settled for its own year:
    // notes[i] belongs to the year of first plus i.
    std::vector<std::unique_ptr<const DayNotes>> notes;
};

// "2027-09-15 Wed  L08/15   Mid-Autumn Festival *" for each thing a day of
// the agenda's (days_between) brings, in the form's characters: pinyin
// names in ASCII, Chinese ones in the other encodings. On one day the
// month's beginning, then the term, then the notes in order. A day that
// brings nothing has no line. A month's beginning says its length: "8th
// lunar month begins (30 days)", 八月大 (大 for 30 days, 小 for 29). Where
// the days carry their sky, the term carries its time and the Moon's phases
// follow it. The weekdays are named as words has them, the notes written by
// the encoder.
void write_agenda(OutputWriter& out, const OutputForm& form, WeekdayWords words, const DaySpan& days,
                  NoteEncoder& encoder);

// One line for one day, for a prompt or a status bar: the agenda's start of
// a line, then the day's stem and branch (Guiyou day; 癸酉日), on the first
// day of a lunar month the month and its length as the agenda has them, its
// solar term and its notes, two blanks between them: "2027-09-15 Wed  L08/15
// Guiyou day  Mid-Autumn Festival *".
void write_day_line(OutputWriter& out, const OutputForm& form, WeekdayWords words, const Day& day,
                    NoteEncoder& encoder);

}  // namespace moonleaf
