// The third step of start-up: what the resolved settings need from the
// machine, acquired in order, each its own step: documents a terminal must
// not get refused, the moment a document is stamped with, the font, the
// sizes and the script the font allows, the output opened (refused when it
// is one of the files read), today's mark, and the day notes settled for
// each year printed.
#pragma once

#include "base/diagnostics.h"
#include "base/platform.h"
#include "driver/resolve_settings.h"
#include "driver/run.h"

namespace moonleaf {

// The run, or the failure that ends it. A font that cannot be read, like a
// -r file before, makes the run's status 2.
RunOrEnd acquire_run(ResolvedRun resolved, Platform& platform, Diagnostics& diagnostics);

}  // namespace moonleaf
