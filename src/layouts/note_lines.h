// A day's notes as the lines a month page's cell or a desk panel has room
// for: a note too wide for one line wraps onto the next (at blanks, and
// between two Chinese characters) while the room has lines for every note;
// only a full room cuts a note ("...") or counts the notes it cannot show
// ("+2") on its last line.
#pragma once

#include <functional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace moonleaf {

struct NoteRoom {
    int width;       // dots
    int lines;       // at least 1
    int font_size;   // points
};

// The width in dots of a Latin-1 text in regular Helvetica of the size.
int helvetica_width(std::string_view latin1, int font_size);

// A note's characters as its lines draw them: from the font, or as Latin-1
// codes (each below 256) in Helvetica.
struct NoteCharacters {
    std::u32string text;
    bool from_font = false;
};

// One line to draw: a piece of a note, or the count of the notes left out.
struct NoteLine {
    std::u32string text;
    bool from_font = false;

    bool operator==(const NoteLine&) const = default;
};

// The width in dots of a run of a note's characters, drawn as the note is.
using NoteWidth = std::function<int(std::u32string_view text, bool from_font)>;

// Latin-1 codes as the bytes draw_text takes.
std::string latin1_of(std::u32string_view codes);

// The lines to draw, first note first. When there are more notes than
// lines, the first lines - 1 notes take a line each, cut to it, and the
// last line counts the rest; else every note has a line, and the lines left
// over go to the notes that wrap, earliest first, the last line a note gets
// cut with "..." when it still does not fit.
std::vector<NoteLine> note_lines(std::span<const NoteCharacters> notes, const NoteRoom& room, const NoteWidth& width);

}  // namespace moonleaf
