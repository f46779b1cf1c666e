#pragma once

#include <string>

namespace moonleaf {

// The note of a date as a page draws it, empty when the date has none:
// PostScript runs get it escaped for a PostScript string, other runs as stored.
std::string day_note_text(int month, int day);

}  // namespace moonleaf
