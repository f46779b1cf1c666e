// The day notes of a run: every note line of the resource files is kept as a
// rule, in the order read, and the rules are resolved once, when the settings
// are complete, for the year that is printed.
#pragma once

#include <cstdint>
#include <memory>
#include <span>
#include <string>

#include "base/diagnostics.h"
#include "base/output_mode.h"
#include "calendar/day_notes.h"

namespace moonleaf {

// The notes of the rules for the year, with a warning, naming the file (the
// rule's source in files) and the line, for each rule that names no day of
// it; in the page modes without a font first a warning for each note whose
// text has characters the printers cannot print.
std::unique_ptr<const DayNotes> settle_day_notes(std::span<const NoteRule> rules, std::span<const std::string> files,
                                                 std::int16_t year, OutputMode mode, bool with_font,
                                                 Diagnostics& diagnostics);

}  // namespace moonleaf
