// The last step of a run: what it computed or read that the next runs need
// not compute again (the characters read from the font) is written to the
// user's cache directory. A step of its own, taken once the document is in
// place, so that the output waits on no cache file and a cache that cannot
// be written is told of, never lost without a word.
#pragma once

#include "driver/run.h"

namespace moonleaf {

// Writes the font's cache (none when the run had no font); true when every
// file needed was written. A failure is told once on the run's
// diagnostics, as a warning: the document and the run's status are as they
// would be without it.
bool keep_caches(Run& run);

}  // namespace moonleaf
