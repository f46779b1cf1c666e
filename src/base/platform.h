// The thin layer between the program and its machine: clock, environment,
// files and standard streams, keyboard and process exit. Tests install their
// own Platform to drive these.
#pragma once

#include <cstdio>
#include <optional>
#include <string>

#include "base/regular_file.h"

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
    virtual OpenedTextFile open_text_file(const std::string& path) = 0;  // regular files only
    virtual std::FILE* create_output_file(const std::string& path) = 0;  // "wb"; null on failure
    virtual std::FILE* standard_output() = 0;
    virtual std::FILE* error_stream() = 0;
    virtual void wait_for_key() = 0;  // one key, not echoed
    [[noreturn]] virtual void exit_process(int status) = 0;
};

// The platform in force: the real machine unless a test installed another.
Platform& platform();
// Installs a platform (null restores the real one); returns the previous one.
Platform* install_platform(Platform* replacement);

// Ends the process through the platform in force.
[[noreturn]] void end_process(int status);

}  // namespace moonleaf
