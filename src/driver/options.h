// The command line: a getopt-style scanner and the options applied to the run settings.
#pragma once

namespace moonleaf {

inline constexpr const char* option_letters = "abd:ghilm:o:pr:tuy:z8";

inline constexpr int end_of_options = -1;

// What the scanner keeps between calls.
struct OptionScanner {
    int optind = 1;        // next command-line word
    int position = 1;      // next character inside that word
    bool opterr = true;    // report errors on the error stream
    int optopt = 0;        // last option character looked at
    const char* optarg = nullptr;
};

// The next option character, '?' for an error, or end_of_options.
int next_option(int argc, char** argv, const char* letters, OptionScanner& scanner);

// Applies every option in order, then finish_settings. --help and --version
// write on standard output and end the run with status 0; after option errors
// the run ends with the usage text, after a pause for a key when someone is at
// a terminal.
void parse_command_line(int argc, char** argv);

// Writes the usage text on the error stream and ends the run with status 255.
[[noreturn]] void print_usage();

}  // namespace moonleaf
