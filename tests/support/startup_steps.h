// The steps of start-up driven from a platform, for tests that build a draft
// or a command line by hand and want the run that start-up would make of it.
#pragma once

#include "base/diagnostics.h"
#include "base/platform.h"
#include "driver/options.h"
#include "driver/run.h"
#include "driver/run_draft.h"

namespace moonleaf::testing {

// The clock's month and the first moonleaf.ini along PATH, as a run begins.
int load_startup_defaults(RunDraft& draft, Platform& platform, Diagnostics& diagnostics);

// The options over the draft, the -r files read from the platform.
DraftOrEnd parse_words(int argc, char** argv, RunDraft draft, Platform& platform, Diagnostics& diagnostics);

// The draft resolved with the platform's locale, then its resources acquired.
RunOrEnd finish_draft(RunDraft draft, Platform& platform, Diagnostics& diagnostics);

}  // namespace moonleaf::testing
