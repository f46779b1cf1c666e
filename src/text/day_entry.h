// What the text calendars and the agenda write of a day beside its notes:
// the weekday, the lunar date, and a note's text, in the characters of the
// mode.
#pragma once

#include <string>

#include "base/output_mode.h"
#include "base/output_writer.h"
#include "calendar/day_notes.h"
#include "calendar/lunar_date.h"

namespace moonleaf {

// "Wed": three letters, Sunday = 0.
const char* weekday_abbreviation(unsigned weekday);

// The lunar date padded to its column: "L08/15 " or "L04R/01" in ASCII
// (R for a leap month), 八月十五 (闰四月初一) in the Chinese modes, padded to
// 12 columns.
void write_lunar_date(OutputWriter& out, OutputMode mode, const LunarDate& lunar);

// The mark of a day with notes: "*" for a holiday, "+" for plain notes; 0
// for a day with neither.
char note_mark(bool holiday, bool has_notes);

// A note as the mode writes it, "Holiday" for a holiday without a text; a
// holiday note ends in " *".
void write_note(OutputWriter& out, OutputMode mode, const std::string& utf8_text, bool holiday);

}  // namespace moonleaf
