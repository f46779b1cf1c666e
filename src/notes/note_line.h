// Day-note lines of the resource files: "12/25* Christmas", "05+20 Mother's
// Day", "L08/15* Mid-Autumn Festival", "T05* 清明节" (the day of a solar
// term), "2026/06/13 Wedding", and the working days of the official holiday
// arrangement, "2026/02/14! Working day".
#pragma once

#include <string_view>

#include "notes/day_notes.h"

namespace moonleaf {

enum class NoteLineError {
    none, month_out_of_range, day_out_of_range, month_needs_two_digits, day_needs_two_digits, term_out_of_range
};

struct ParsedNoteLine {
    NoteRule rule;  // meaningful when error is none
    NoteLineError error = NoteLineError::none;
};

// Reads a note line from its first digit, from the "L" of a lunar date or
// from the "T" of a term's day: "T" and the term's number in two digits,
// 01 立春 to 24 大寒.
// Four digits and a separator before the month make it a note of that year
// only ("2026/06/13", "2026-06-13"); without them "+" or "-" after the month
// makes a weekday rule ("05+20", "06-13"), any other separator a fixed date.
// The month and the day are two digits each; the text, in UTF-8 or Latin-1,
// is kept whole, as Latin-1 for the printers and as UTF-8: the room of a
// cell or a panel decides how much of it a page shows.
ParsedNoteLine parse_note_line(std::string_view line, long line_number);

}  // namespace moonleaf
