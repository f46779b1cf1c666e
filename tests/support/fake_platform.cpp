/*
 * Stands in for the system during a unit test and lets the test choose which file operation fails
 * and with what errno. Constructing an instance makes it the current platform and destroying it
 * puts the former one back, so instances must end in the reverse order of their creation. File
 * calls first consult the failures the test has set, then use the real files or, with real_files
 * off, nameless temporary ones. Output descriptors are recorded from open to close, so that those
 * left open can be closed at the end.
 */
#include "support/fake_platform.h"

#include <fcntl.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdlib>


namespace moonleaf::testing {
namespace {

// A stream over a real file whose reads fail once the budget is spent.
struct FailingReads {
    std::FILE* file;
    std::size_t budget;
};

// Never gives more than the budget, so the failure comes at an exact byte: with a budget of 10, a
// large request returns 10 bytes and the next fails with EIO. A file of 6 bytes ends normally
// under that budget, because its end is reached while 4 are left.
ssize_t read_until_failure(void* cookie, char* buffer, std::size_t size) {
    auto* reads = static_cast<FailingReads*>(cookie);
    if (reads->budget == 0) {
        errno = EIO;
        return -1;
    }
    const std::size_t got = std::fread(buffer, 1, std::min(size, reads->budget), reads->file);
    reads->budget -= got;
    return static_cast<ssize_t>(got);
}

int close_failing_reads(void* cookie) {
    auto* reads = static_cast<FailingReads*>(cookie);
    std::fclose(reads->file);
    delete reads;
    return 0;
}

// A file that does not open is returned with its own problem. Otherwise the new stream owns both
// the real file and the budget, and closing it releases them.
OpenedTextFile open_failing_after(const std::string& path, std::size_t budget) {
    OpenedTextFile opened = open_regular_file(path);
    if (opened.file == nullptr) return opened;
    opened.file = fopencookie(new FailingReads{opened.file, budget}, "r",
                              {read_until_failure, nullptr, nullptr, close_failing_reads});
    return opened;
}

}  // namespace

FakePlatform::FakePlatform() : previous_(install_platform(this)), out_(std::tmpfile()), err_(std::tmpfile()) {}

FakePlatform::~FakePlatform() {
    // The former platform comes back first, while the captured streams are still open.
    install_platform(previous_);
    for (int descriptor : open_outputs_) ::close(descriptor);
    std::fclose(out_);
    std::fclose(err_);
}

std::optional<std::string> FakePlatform::environment(const char* name) {
    auto found = variables.find(name);
    if (found == variables.end()) return std::nullopt;
    return found->second;
}

OpenedTextFile FakePlatform::open_text_file(const std::string& path) {
    // Recorded before any check, so refused and missing paths are listed too.
    files_tried.push_back(path);
    if (const auto refused = unreadable_files.find(path); refused != unreadable_files.end())
        return {nullptr, OpenProblem::unreadable, refused->second, {}};
    if (!real_files) return {nullptr, OpenProblem::missing, {}, {}};
    if (const auto failing = reads_failing_after.find(path); failing != reads_failing_after.end())
        return open_failing_after(path, failing->second);
    return open_regular_file(path);
}

OpenedOutput FakePlatform::open_output_file(const std::string& path) {
    if (const auto failing = failing_output_steps.find(OutputStep::open); failing != failing_output_steps.end())
        return failed_output(path, failing->second);
    if (failing_output_steps.contains(OutputStep::follow_link)) {
        OpenedOutput refused{-1, EACCES};
        refused.problem = OutputProblem::link_not_followed;
        refused.refused_link = protected_link_of(path);
        return refused;
    }
    OpenedOutput opened;
    if (real_files) {
        opened = Platform::open_output_file(path);
    } else {
        char temporary[] = "/tmp/moonleaf-output-XXXXXX";
        opened.descriptor = ::mkstemp(temporary);
        // The open descriptor keeps the file usable after its name is gone, and nothing remains on
        // disc once it is closed.
        if (opened.descriptor >= 0) ::unlink(temporary);
    }
    if (opened.descriptor >= 0) open_outputs_.push_back(opened.descriptor);
    return opened;
}

bool FakePlatform::close_output_file(int descriptor) {
    const auto open = std::find(open_outputs_.begin(), open_outputs_.end(), descriptor);
    // A descriptor not opened here, or already closed, is refused without touching it.
    if (open == open_outputs_.end()) return false;
    open_outputs_.erase(open);
    // A temporary file of no name needs no flush to disc.
    const bool closed = real_files ? Platform::close_output_file(descriptor) : ::close(descriptor) == 0;
    // Checked after the real close, so the descriptor is released and a later errno cannot replace
    // the chosen one.
    if (const auto failing = failing_output_steps.find(OutputStep::close); failing != failing_output_steps.end()) {
        errno = failing->second;
        return false;
    }
    return closed;
}

bool FakePlatform::commit_output_file(const std::string& replacement, const std::string& target) {
    if (const auto failing = failing_output_steps.find(OutputStep::commit); failing != failing_output_steps.end()) {
        errno = failing->second;
        return false;
    }
    return Platform::commit_output_file(replacement, target);
}

std::string FakePlatform::contents(std::FILE* stream) {
    std::fflush(stream);
    // Every write appends, so the position after the flush is the length of the text.
    const long end = std::ftell(stream);
    std::string text(static_cast<std::size_t>(end), '\0');
    std::rewind(stream);
    const std::size_t got = std::fread(text.data(), 1, text.size(), stream);
    text.resize(got);
    // Back to the end, so that the next message is appended; a stream also needs repositioning
    // between reading and writing.
    std::fseek(stream, 0, SEEK_END);
    return text;
}

std::string FakePlatform::errors() { return contents(err_); }
std::string FakePlatform::output() { return contents(out_); }

}  // namespace moonleaf::testing
