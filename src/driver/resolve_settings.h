// The second step of start-up: the run's settings resolved from what the
// first step read, as a pure function of the words and the files' texts.
// The clock's month and moonleaf.ini first, then the options in order, each
// -r file at its place among them, then the checks after the last option:
// the month and the output settled, the years clamped to the lunar
// table, and outputs that do not go together refused. Messages go to the
// diagnostics; nothing is read or opened here.
#pragma once

#include <optional>
#include <variant>

#include "base/date.h"
#include "base/diagnostics.h"
#include "driver/reader_locale.h"
#include "driver/resource_text.h"
#include "driver/run.h"
#include "driver/run_draft.h"
#include "driver/startup_inputs.h"

namespace moonleaf {

// Year and month from the clock, then moonleaf.ini, when there is one (a
// file that could not be read, or only in part, is told of, and the run's
// status becomes 2). Returns 0 when there was one, 1 when there is none.
int apply_startup_defaults(RunDraft& draft, Date today, const std::optional<ResourceText>& defaults_file,
                           Diagnostics& diagnostics);

// The settings resolved and checked, and the years the run prints; what the
// third step needs of the draft besides (the note rules, the files read,
// the keys given) rides with them.
struct ResolvedRun {
    RunDraft draft;
    YearSpan years;
};
using ResolvedOrEnd = std::variant<ResolvedRun, RunEnd>;

// The checks after the last option, over the draft the options left. The
// misread -y is told only while the year is still the one read from it (a
// later "Year:" key may have set another).
ResolvedOrEnd resolve_draft(RunDraft draft, const ReaderLocale& locale, Diagnostics& diagnostics);

// All of it, from the inputs: the settings of the run, or the end it came to
// (the usage, the version, wrong options, outputs that do not go together).
ResolvedOrEnd resolve_settings(const StartupInputs& inputs, Diagnostics& diagnostics);

}  // namespace moonleaf
