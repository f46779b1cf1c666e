// The lines of a day's notes in its cell or panel: in Helvetica as Latin-1,
// or, when the pages draw from a font and a note has characters beyond
// Latin-1 (Chinese, most often), that whole note from the font at the same
// size, each measured as it is drawn.
#pragma once

#include <span>
#include <string_view>
#include <vector>

#include "notes/day_notes.h"
#include "devices/drawing_device.h"
#include "layouts/page_context.h"
#include "layouts/note_lines.h"

namespace moonleaf {

// The width in dots of characters drawn from the font, size dots to the em,
// rounded up.
int font_text_width(const FontSource& font, std::u32string_view text, int size);

// The lines of the notes in the room, for the font if there is one; from the
// font, in traditional characters for traditional pages (a note written in
// them as it is).
std::vector<NoteLine> lines_of_notes(std::span<const DayNote> notes, const NoteRoom& room, const FontSource* font,
                                     ChineseScript script);

// A line as lines_of_notes made it, with its baseline from (x, y): from the
// page's font when the line was measured for it.
void draw_note_line(DrawingDevice& device, const PageContext& page, int x, int y, TextLook look,
                    const NoteLine& line);

}  // namespace moonleaf
