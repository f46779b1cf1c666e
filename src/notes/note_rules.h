// The day notes of a run: every note line of the resource files is kept as a
// rule, in the order read, and the rules are resolved once for each year
// printed, when the settings are complete.
#pragma once

#include <cstdint>
#include <memory>
#include <span>
#include <string>

#include "base/diagnostics.h"
#include "base/output_mode.h"
#include "notes/day_notes.h"

namespace moonleaf {

// In the page modes without a font a warning, naming the file (the rule's
// source in files) and the line, for each note whose text has characters the
// printers cannot print; once a run, whatever its years, and only for the
// notes of one year when that year is printed (first to last), and for the
// statutory days of a law when a year of it is printed that its file's
// arrangement does not cover.
void warn_unprintable_notes(std::span<const NoteRule> rules, std::span<const std::string> files, OutputMode mode,
                            bool with_font, int first, int last, Diagnostics& diagnostics);

// The notes of the rules for the year, with a warning, naming the file and
// the line, for each rule that names no day of it.
std::unique_ptr<const DayNotes> settle_day_notes(std::span<const NoteRule> rules, std::span<const std::string> files,
                                                 std::int16_t year, Diagnostics& diagnostics);

}  // namespace moonleaf
