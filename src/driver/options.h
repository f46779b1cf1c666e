// The command line: a getopt-style scanner and the options applied to the run settings.
#pragma once

#include <span>
#include <string>
#include <variant>
#include <vector>

#include "base/diagnostics.h"
#include "driver/resource_text.h"
#include "driver/run.h"
#include "driver/run_draft.h"

namespace moonleaf {

inline constexpr const char* option_letters = "abd:f:ghilm:n:o:pr:tuwy:z8MP13T";

inline constexpr int end_of_options = -1;

// The month that -m, "Month:" and a month word take for the year page:
// any past December does, with pages.
inline constexpr std::int16_t year_page_month = 13;

// What the scanner keeps between calls.
struct OptionScanner {
    int optind = 1;        // next command-line word
    int position = 1;      // next character inside that word
    bool opterr = true;    // report errors on the error stream
    int optopt = 0;        // last option character looked at
    const char* optarg = nullptr;
    bool argument_missing = false;  // the last '?' was an option without its argument
};

// The next option character, '?' for an error, or end_of_options; nothing
// is told.
int next_option(int argc, char** argv, const char* letters, OptionScanner& scanner);
// The same, an error told to the diagnostics when the scanner's opterr is set.
int next_option(int argc, char** argv, const char* letters, OptionScanner& scanner, Diagnostics& diagnostics);

// One option of the command line as the scanner found it: its letter and
// argument, or '?' and the letter it refused.
struct ScannedOption {
    int letter;
    const char* argument = nullptr;
    int refused = 0;                // for '?': the letter not known, or without its argument
    bool argument_missing = false;  // for '?': which of the two
};

// The words of a command line sorted, as GNU getopt permutes them: the
// options in order, up to the first --help, --version or -h, which end the
// scan; the words that are no options ("moonleaf sep 2027 -M"), and every
// word after "--", whatever it begins with.
struct ScannedWords {
    std::vector<ScannedOption> options;
    std::vector<const char*> operands;
    const char* long_option_text = nullptr;  // --help's or --version's text
};
ScannedWords scan_command_line(int argc, char** argv);

// The files the -r options name, in their order.
std::vector<std::string> named_resource_paths(const ScannedWords& words);

// The draft with every option applied in order, the -r files among them
// from their texts (one for each -r, in order), or the end they came to:
// --help and --version end the run with their text for standard output and
// status 0; option errors end it with the usage text, after a pause for a key
// when someone is at a terminal.
using DraftOrEnd = std::variant<RunDraft, RunEnd>;
DraftOrEnd parse_command_line(int argc, char** argv, RunDraft draft, std::span<const ResourceText> named_files,
                              Diagnostics& diagnostics);

// The end of a run that was given no options or wrong ones: the usage text
// on the error stream, status 255.
RunEnd usage_end();

}  // namespace moonleaf
