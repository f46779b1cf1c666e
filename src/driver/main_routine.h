#pragma once

namespace moonleaf {

// One whole run over the command-line words; returns the exit status.
int run_main(int argc, char** argv);

// Everything after the settings are final: the calendar, the Ba Zi table, and
// the check that the output was written. Returns the exit status.
int write_calendar();

}  // namespace moonleaf
