// A whole run: the run read as a value, its calendar written, its end told.
#pragma once

#include "base/diagnostics.h"
#include "base/output_writer.h"
#include "base/platform.h"
#include "driver/run.h"

namespace moonleaf {

namespace sky {
class SkyDays;
}

// The run that the command-line words, the clock, moonleaf.ini and the -r
// files give, or the end that start-up came to first.
RunOrEnd read_run(int argc, char** argv, Platform& platform, Diagnostics& diagnostics);

// Everything the run prints, into out: the calendar, then the Ba Zi table
// when the run asks for it. The sky, when the run shows times, gives the
// instants of its terms and phases.
void write_calendar(const Run& run, const sky::SkyDays* sky, OutputWriter& out);

// Writes the calendar to the run's output and closes it, which puts a file
// that -o names in place, then keeps the run's caches (keep_caches.h):
// status 0, 2 when an input named to be read could not be, 1 with the
// message (in the diagnostics' frame) when the output could not be written,
// or the silent end when its reader went away.
RunEnd write_run(Run& run, Platform& platform, const Diagnostics& diagnostics);

// One whole run over the command-line words, its messages told to the
// diagnostics, and how it ended.
RunEnd run_program(int argc, char** argv, Platform& platform, Diagnostics& diagnostics);

// Writes the end's text on its stream; returns the status the process ends
// with, 1 when a text for standard output could not be written (told to the
// diagnostics). A run whose reader went away ends the process as SIGPIPE does.
int end_run(const RunEnd& end, Platform& platform, Diagnostics& diagnostics);

}  // namespace moonleaf
