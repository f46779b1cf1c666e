// The command line: a getopt-style scanner and the options applied to the run settings.
#pragma once

#include <variant>

#include "base/diagnostics.h"
#include "base/platform.h"
#include "driver/run.h"
#include "driver/run_draft.h"

namespace moonleaf {

inline constexpr const char* option_letters = "abd:f:ghilm:n:o:pr:tuwy:z8MP13T";

inline constexpr int end_of_options = -1;

// What the scanner keeps between calls.
struct OptionScanner {
    int optind = 1;        // next command-line word
    int position = 1;      // next character inside that word
    bool opterr = true;    // report errors on the error stream
    int optopt = 0;        // last option character looked at
    const char* optarg = nullptr;
};

// The next option character, '?' for an error (told to the diagnostics when
// the scanner's opterr is set), or end_of_options.
int next_option(int argc, char** argv, const char* letters, OptionScanner& scanner, Diagnostics& diagnostics);

// The draft with every option applied in order, or the end they came to:
// --help and --version end the run with their text for standard output and
// status 0; option errors end it with the usage text, after a pause for a key
// when someone is at a terminal.
using DraftOrEnd = std::variant<RunDraft, RunEnd>;
DraftOrEnd parse_command_line(int argc, char** argv, RunDraft draft, Platform& platform, Diagnostics& diagnostics);

// The end of a run that was given no options or wrong ones: the usage text
// on the error stream, status 255.
RunEnd usage_end();

}  // namespace moonleaf
