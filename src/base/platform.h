// The thin layer between the program and its machine: clock, environment,
// files and standard streams, keyboard and process exit. Tests install their
// own Platform to drive these.
#pragma once

#include <cstdio>
#include <optional>
#include <string>

namespace moonleaf {

struct YearMonth {
    int year;
    int month;  // 1..12
};

class Platform {
public:
    virtual ~Platform() = default;
    virtual YearMonth local_year_month() = 0;
    virtual std::optional<std::string> environment(const char* name) = 0;
    virtual std::FILE* open_text_file(const std::string& path) = 0;    // null when it cannot be opened
    virtual std::FILE* create_output_file(const std::string& path) = 0;  // "wb"; null on failure
    virtual std::FILE* standard_output() = 0;
    virtual std::FILE* error_stream() = 0;
    // True when standard input and the error stream are both terminals: only
    // then is someone there to read a prompt and answer it.
    virtual bool can_prompt() = 0;
    // Reads one whole key from the terminal, not echoed: a key that sends
    // several bytes (an arrow, a multibyte character) is read to its end. The
    // terminal's modes are restored on every way out, a signal that ends the
    // process included.
    virtual void wait_for_key() = 0;
    [[noreturn]] virtual void exit_process(int status) = 0;
};

// The platform in force: the real machine unless a test installed another.
Platform& platform();
// Installs a platform (null restores the real one); returns the previous one.
Platform* install_platform(Platform* replacement);

// Ends the process through the platform in force.
[[noreturn]] void end_process(int status);

}  // namespace moonleaf
