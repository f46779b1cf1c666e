// The thin layer between the program and its machine: clock, environment,
// files and standard streams, and keyboard. Tests install their own Platform
// to drive these. The process ends by returning from main, or, when the
// reader of its output went away, as SIGPIPE ends it.
#pragma once

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <optional>
#include <string>
#include <string_view>

#include "base/date.h"
#include "base/own_directory.h"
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
    // Seconds east of UTC of the local time zone (TZ) at an instant given as
    // seconds since 1970-01-01 00:00 UTC.
    virtual int utc_offset_seconds(std::int64_t utc);
    virtual OpenedTextFile open_text_file(const std::string& path) = 0;  // regular files only
    // The steps of writing an output file (see open_output_path), each its
    // own call so that tests can make any of them fail: the open, which for a
    // regular file makes the new file that will replace it; the writes
    // (write_raw); the close; the rename of the replacement over the file it
    // replaces, or its removal when the document is not complete.
    virtual OpenedOutput open_output_file(const std::string& path);
    virtual bool close_output_file(int descriptor);  // false, errno saying why, when that failed
    virtual bool commit_output_file(const std::string& replacement, const std::string& target);
    virtual void discard_output_file(const std::string& replacement);
    // The file a path names, its links followed: an output must not be one
    // of the run's inputs.
    virtual std::optional<FileIdentity> file_identity(const std::string& path);
    virtual std::FILE* standard_output() = 0;
    // The descriptor under standard_output, for writes that bypass stdio.
    virtual int standard_output_descriptor() = 0;
    // True when the process was started without a standard output: what the
    // descriptor holds then is /dev/null, and nothing written there is read.
    virtual bool standard_output_was_closed() = 0;
    // Ends the process as SIGPIPE does by default, which is how a shell
    // expects a filter whose reader went away to end (status 128 + 13); the
    // run ignores the signal while it writes, to see the write fail instead.
    // Returns that status only where the process goes on (a test's platform).
    virtual int end_by_broken_pipe() = 0;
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
    // The files the program keeps for itself (its caches), in a directory of
    // the user's own (see base/own_directory.h): the directory, made when
    // missing and asked for; a file's bytes (at most largest); and a file
    // written whole or not at all: the bytes go to a new file beside it
    // (0600), written whole and then renamed into place (not flushed to disc
    // first: a cache file a crash leaves short fails its checks and is made
    // again). False, errno
    // saying why, when that failed; the file is then as it was.
    virtual OwnDirectory open_own_directory(const std::string& existing, const std::string& path, bool create);
    virtual std::optional<std::string> read_own_file(int directory, const std::string& name, std::size_t largest);
    virtual bool replace_file(int directory, const std::string& name, std::string_view bytes);
};

// The platform in force: the real machine unless a test installed another.
Platform& platform();
// Installs a platform (null restores the real one); returns the previous one.
Platform* install_platform(Platform* replacement);

// Opens /dev/null on each of standard input, output and error that the
// process was started without, before anything else opens a file: otherwise
// the first file opened would take that descriptor, and the warnings meant
// for a closed error stream would land in the document. False when /dev/null
// cannot be opened. The machine's platform remembers that standard output
// was closed, so that a document meant for it fails instead of vanishing.
bool open_closed_standard_streams();

}  // namespace moonleaf
