#pragma once

namespace moonleaf {

// The note of the date in day_info.month and day_info.day. PostScript runs get
// a text escaped for a PostScript string (empty when the date has none), in the
// scratch text; other runs the stored text, or null.
const char* day_note_text();

}  // namespace moonleaf
