// A line of a day's notes in its cell or panel: in Helvetica as Latin-1, or,
// when the pages draw from a font and the note has characters beyond Latin-1
// (Chinese, most often), the whole note from the font at the same size, cut
// to the same width.
#pragma once

#include <span>
#include <string>

#include "notes/day_notes.h"
#include "devices/drawing_device.h"
#include "layouts/page_context.h"

namespace moonleaf {

// The note that line i of the lines note_lines gave shows; none for the
// line that counts the notes that did not fit.
const DayNote* note_of_line(std::span<const DayNote> notes, std::size_t line, std::size_t line_count);

// The line as note_lines made it, or its note from the font, with its
// baseline from (x, y), at most width dots wide.
void draw_note_line(DrawingDevice& device, const PageContext& page, int x, int y, TextLook look, int width,
                    const std::string& line, const DayNote* note);

}  // namespace moonleaf
