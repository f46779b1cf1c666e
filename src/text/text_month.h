#pragma once

#include <cstdint>

#include "base/output_writer.h"
#include "notes/day_notes.h"
#include "glyphs/note_encoding.h"
#include "text/text_style.h"

namespace moonleaf {

// One month calendar in the style's text mode: fills the grid and prints it,
// with today's cell marked when today is in the month, each day with notes
// marked, and the month's notes listed under the grid.
// The months of one run share the encoder of their notes.
void print_text_month(OutputWriter& out, const TextStyle& style, std::int16_t year, std::int16_t month,
                      const DayNotes& notes, NoteEncoder& encoder);

}  // namespace moonleaf
