// The thin layer between the program and its machine: clock, environment,
// files and standard streams, and keyboard. Tests install their own Platform
// to drive these. The process ends only by returning from main.
#pragma once

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <optional>
#include <string>
#include <string_view>

#include "base/date.h"
#include "base/regular_file.h"

namespace moonleaf {

// What one write to a file descriptor did: the bytes it took (perhaps fewer
// than offered), or none and the error number.
struct RawWrite {
    std::size_t written;
    int error;  // 0 when bytes were taken
};

class Platform {
public:
    virtual ~Platform() = default;
    virtual Date local_date() = 0;  // today, by the local clock
    virtual std::optional<std::string> environment(const char* name) = 0;
    virtual std::int64_t utc_seconds() = 0;  // now, in seconds since 1970-01-01 00:00 UTC
    virtual OpenedTextFile open_text_file(const std::string& path) = 0;  // regular files only
    // Creates or truncates the file for writing; its descriptor, or -1 with
    // errno saying why.
    virtual int create_output_file(const std::string& path) = 0;
    // Closes a file create_output_file opened; false, errno saying why, when
    // that failed.
    virtual bool close_output_file(int descriptor) = 0;
    virtual std::FILE* standard_output() = 0;
    // The descriptor under standard_output, for writes that bypass stdio.
    virtual int standard_output_descriptor() = 0;
    virtual std::FILE* error_stream() = 0;
    virtual bool standard_output_is_terminal() = 0;  // where a calendar may mark today
    // True when standard input and the error stream are both terminals: only
    // then is someone there to read a prompt and answer it.
    virtual bool can_prompt() = 0;
    // Reads one whole key from the terminal, not echoed: a key that sends
    // several bytes (an arrow, a multibyte character) is read to its end. The
    // terminal's modes are restored on every way out, a signal that ends the
    // process included.
    virtual void wait_for_key() = 0;
    // One write(2) to a file descriptor; tests replace it to make writes
    // short, interrupted or failing.
    virtual RawWrite write_raw(int descriptor, std::string_view bytes);
    // Writes a file whole or not at all, for files the program keeps for
    // itself: the bytes go to a new temporary file beside it, which is then
    // renamed into place. Missing directories of the path are made (mode
    // 0700). False when that failed; the file is then as it was.
    virtual bool replace_file(const std::string& path, std::string_view bytes);
};

// The platform in force: the real machine unless a test installed another.
Platform& platform();
// Installs a platform (null restores the real one); returns the previous one.
Platform* install_platform(Platform* replacement);

// Opens /dev/null on each of standard input, output and error that the
// process was started without, before anything else opens a file: otherwise
// the first file opened would take that descriptor, and the warnings meant
// for a closed error stream would land in the document. False when /dev/null
// cannot be opened.
bool open_closed_standard_streams();

}  // namespace moonleaf
