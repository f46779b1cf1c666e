// A platform for unit tests: a fixed clock, a chosen environment, captured
// standard streams, a terminal or none, and a counted key press; its
// diagnostics go to the captured error stream.
#pragma once

#include <cstdio>
#include <functional>
#include <map>
#include <string>
#include <vector>

#include "base/diagnostics.h"
#include "base/platform.h"

namespace moonleaf::testing {

class FakePlatform final : public Platform {
public:
    FakePlatform();  // installs itself
    ~FakePlatform() override;  // puts the previous platform back
    FakePlatform(const FakePlatform&) = delete;
    FakePlatform& operator=(const FakePlatform&) = delete;

    Date local_date() override { return now; }
    std::optional<std::string> environment(const char* name) override;
    std::int64_t utc_seconds() override { return utc_now; }
    OpenedTextFile open_text_file(const std::string& path) override;
    OpenedOutput open_output_file(const std::string& path) override;
    bool close_output_file(int descriptor) override;
    bool commit_output_file(const std::string& replacement, const std::string& target) override;
    std::FILE* standard_output() override { return out_; }
    int standard_output_descriptor() override { return fileno(out_); }
    bool standard_output_was_closed() override { return output_closed_at_start; }
    int end_by_broken_pipe() override {
        ++broken_pipe_ends;
        return 128 + 13;
    }
    std::FILE* error_stream() override { return err_; }
    bool standard_output_is_terminal() override { return output_at_terminal; }
    bool can_prompt() override { return at_terminal; }
    void wait_for_key() override { ++keys_read; }
    RawWrite write_raw(int descriptor, std::string_view bytes) override {
        return raw_writes ? raw_writes(descriptor, bytes) : Platform::write_raw(descriptor, bytes);
    }
    OwnDirectory open_own_directory(const std::string& existing, const std::string& path, bool create) override {
        if (!real_files) return OwnDirectory(DirectoryRefusal::missing);
        return Platform::open_own_directory(existing, path, create);
    }
    bool replace_file(int directory, const std::string& name, std::string_view bytes) override {
        return real_files && Platform::replace_file(directory, name, bytes);
    }

    // A sink that writes on the captured error stream.
    Diagnostics& diagnostics() { return diagnostics_; }
    std::string errors();  // everything written on the error stream so far
    std::string output();  // everything written on standard output so far

    Date now = date_of(2026, 12, 1);
    std::int64_t utc_now = 1798761600;  // 2027-01-01 00:00 UTC
    std::map<std::string, std::string> variables;
    std::vector<std::string> files_tried;  // paths given to open_text_file, in order
    bool at_terminal = false;  // standard input and the error stream are terminals
    bool output_at_terminal = false;  // standard output is a terminal
    int keys_read = 0;
    // When set, takes every raw write to a file descriptor.
    std::function<RawWrite(int descriptor, std::string_view bytes)> raw_writes;
    // When false, no file is opened: output files are temporary and every
    // file to read is missing (for fuzzing with arbitrary names). Output files
    // still open when the platform goes are closed then.
    bool real_files = true;
    // The steps of writing an output file that fail, with the errno each
    // fails with (the writes fail through raw_writes). A close that fails
    // still closes.
    // follow_link: the open fails as where the system refuses to follow the
    // path's links (fs.protected_symlinks), whatever this machine's setting.
    enum class OutputStep { open, follow_link, close, commit };
    std::map<OutputStep, int> failing_output_steps;
    bool output_closed_at_start = false;  // the process started without a standard output
    int broken_pipe_ends = 0;  // how often the run ended as SIGPIPE ends a process
    // Files that open as unreadable, with what the system would say, whoever
    // runs the tests (root reads every real file).
    std::map<std::string, std::string> unreadable_files;
    // Files that open, but whose reads fail with EIO once they have given
    // this many bytes of the real file.
    std::map<std::string, std::size_t> reads_failing_after;

private:
    static std::string contents(std::FILE* stream);
    std::vector<int> open_outputs_;
    Platform* previous_;
    std::FILE* out_;
    std::FILE* err_;
    Diagnostics diagnostics_{err_};
};

}  // namespace moonleaf::testing
