// What the text calendars and the agenda write of a day beside its notes:
// the weekday, the lunar date, and a note's text, in the characters of the
// mode.
#pragma once

#include <chrono>
#include <string>

#include "base/output_form.h"
#include "base/output_writer.h"
#include "notes/day_notes.h"
#include "calendar/lunar_date.h"
#include "model/day.h"
#include "glyphs/note_encoding.h"
#include "glyphs/glyph_table.h"
#include "text/chinese_words.h"

namespace moonleaf {

// "Wed": three letters, Sunday = 0.
const char* weekday_abbreviation(unsigned weekday);

// The lunar date padded to its column: "L08/15 " or "L04R/01" in ASCII
// (R for a leap month), 八月十五 (闰四月初一) in the Chinese modes, padded to
// 12 columns.
void write_lunar_date(OutputWriter& out, const OutputForm& form, const LunarDate& lunar);

// What a note line says of its day before the note: "Wed  L08/15   ", the
// weekday and the lunar date, two blanks after each; 周三 takes the columns of
// "Wed " and one blank.
void write_weekday_and_lunar_date(OutputWriter& out, const OutputForm& form, WeekdayWords words, const Day& day);

// A Chinese phrase in the mode's characters, between "~{" and "~}" in HZ.
void write_chinese_phrase(OutputWriter& out, const OutputForm& form, GlyphString phrase);

// The mark of a day with notes: "*" for a holiday, "!" for an official
// working day, "+" for plain notes; 0 for a day with none.
char note_mark(const Day& day);

// A note as the mode writes it, "Holiday" or "Working day" for a mark without
// a text; a holiday note ends in " *", a working day's in " !", and after
// that a note of the official arrangement names what it makes the day: 休 on
// a day off and 班 on a working day, "[off]" and "[work]" in ASCII.
void write_note(OutputWriter& out, const OutputForm& form, NoteEncoder& encoder, const DayNote& note);

}  // namespace moonleaf
