// The warning of the page runs whose notes the printers cannot print whole.
#pragma once

#include <span>
#include <string>

#include "base/diagnostics.h"
#include "base/output_form.h"
#include "notes/day_notes.h"

namespace moonleaf {

// In the page modes without a font a warning, naming the file (the rule's
// source in files) and the line, for each note whose text has characters
// beyond the printers' Latin-1; once a run, whatever its years, and only for
// the notes of one year when that year is printed (first to last), and for
// the statutory days of a law when a year of it is printed that its file's
// arrangement does not cover.
void warn_unprintable_notes(std::span<const NoteRule> rules, std::span<const std::string> files, DocumentKind kind,
                            bool with_font, int first, int last, Diagnostics& diagnostics);

}  // namespace moonleaf
