// The years a resource file's official arrangement covers ("Covers:
// 2004-2026"), and the warning when a run prints a year outside them, where
// the file can give no days.
#pragma once

#include <optional>
#include <vector>

#include "base/diagnostics.h"
#include "driver/run_draft.h"

namespace moonleaf {

// Years at the start of the text, as a "Covers:" value gives them, and the
// text moved past them; nothing, and the text where it was, without them.
std::optional<YearSpan> read_year_span(const char*& text);

// The years of a "Covers:" value: two years of four digits joined by a
// hyphen, or one year; blanks may stand around them and a comment follow.
// Nothing for any other text or for a first year after the last.
std::optional<YearSpan> read_covered_years(const char* value);

// Records the covered years of the file, replacing what an earlier key of the
// same file said.
void add_covered_years(const std::string& path, YearSpan years, std::vector<CoveredYears>& covers);

// One warning for each file whose years leave out some of the years printed,
// naming those years and the file's: "FILE: no arrangement for 2027 (it
// covers 2004-2026)", and where the file's statutory days stand in for the
// arrangement, saying so.
void warn_uncovered_years(const std::vector<CoveredYears>& covers, YearSpan printed, Diagnostics& diagnostics);

}  // namespace moonleaf
