#pragma once

#include <cstdint>

#include "base/output_writer.h"
#include "glyphs/note_encoding.h"
#include "model/day_span.h"
#include "style/run_style.h"

namespace moonleaf {

// The calendar of a month's days (month_days) in the style's encoding: fills
// the grid and prints it, with today's cell marked when today is in the
// month, each day with notes marked, and the month's notes (and the times of
// its sky, when the days carry them) listed under the grid. The months of
// one run share the encoder of their notes.
void print_text_month(OutputWriter& out, const RunStyle& style, const DaySpan& days, NoteEncoder& encoder);

}  // namespace moonleaf
