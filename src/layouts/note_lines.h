// A day's notes as the lines a month page's cell or a desk panel has room
// for: one line a note, each cut to the room's width, and what does not fit
// counted on the last line ("+2").
#pragma once

#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "notes/day_notes.h"

namespace moonleaf {

struct NoteRoom {
    int width;       // dots
    int lines;       // at least 1
    int font_size;   // points
};

// The width in dots of a Latin-1 text in regular Helvetica of the size.
int helvetica_width(std::string_view latin1, int font_size);

// The text, or as much of it as fits the width followed by "...".
std::string fit_note_text(std::string_view latin1, int width, int font_size);

// The lines to draw, first note first: every note when they all fit, else
// the first lines - 1 of them and a count of the rest.
std::vector<std::string> note_lines(std::span<const DayNote> notes, const NoteRoom& room);

}  // namespace moonleaf
