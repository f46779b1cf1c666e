// The outputs a run refuses before it writes anything.
#pragma once

#include <optional>
#include <vector>

#include "base/platform.h"
#include "driver/run.h"
#include "driver/run_draft.h"

namespace moonleaf {

// An -o that names one of the files the run read (the same file under any
// name: a link, a hard link), or the font, would lose that input; a document for a
// standard output the process was started without would be lost itself.
// The end of the run for either, or none.
std::optional<RunEnd> refused_output(const RunSettings& settings, const std::vector<InputFile>& inputs,
                                     Platform& platform, const Diagnostics& diagnostics);

}  // namespace moonleaf
