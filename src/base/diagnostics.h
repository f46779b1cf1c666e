// Where a run's messages go, and their one frame: the program's name first,
// and for a line of a file "FILE:LINE:", the form editors jump to. What may
// warn is handed the sink: the program's is its error stream, a test's a
// stream it reads back. A warning changes neither what is printed nor the
// run's status.
#pragma once

#include <cstdarg>
#include <cstdio>
#include <string>
#include <string_view>
#include <utility>

namespace moonleaf {

// The name messages start with: the last part of the first command-line word,
// "moonleaf" for "/usr/local/bin/moonleaf"; "moonleaf" when there is none.
std::string program_name(const char* first_word);

class Diagnostics {
public:
    explicit Diagnostics(std::FILE* stream, std::string program = "moonleaf")
        : stream_(stream), program_(std::move(program)) {}

    // One message, formatted as printf formats it: "moonleaf: " before it and
    // the line end after it.
    [[gnu::format(printf, 2, 3)]] void warn(const char* format, ...);
    // One message about a line of a file: "moonleaf: notes.ini:12: " before it.
    [[gnu::format(printf, 4, 5)]] void warn_at(std::string_view file, long line, const char* format, ...);

    // The message in its frame, as a text, for an end of the run that is told
    // after everything else: "moonleaf: cannot create out: Is a directory\n".
    std::string framed(std::string_view message) const;

private:
    void write(std::string prefix, const char* format, std::va_list arguments);

    std::FILE* stream_;
    std::string program_;
};

}  // namespace moonleaf
