/*
 * Owns an output's open descriptor and, where there is one, the replacement file that is to take
 * the target's place. finish closes first and commits after; what it leaves undone falls to the
 * destructor. A non-negative descriptor and a non-empty replacement mark what is still owed.
 */
#include "base/output_file.h"

#include <utility>

namespace moonleaf {

OutputFile::OutputFile(OpenedOutput opened, Platform& platform) : opened_(std::move(opened)), platform_(&platform) {}

OutputFile::OutputFile(OutputFile&& other) noexcept
    : opened_(std::exchange(other.opened_, OpenedOutput{})),
      platform_(other.platform_),
      replacing_failed_(other.replacing_failed_) {}

OutputFile& OutputFile::operator=(OutputFile&& other) noexcept {
    // After the swap the output held here before belongs to other, whose destructor cleans it up.
    std::swap(opened_, other.opened_);
    std::swap(platform_, other.platform_);
    std::swap(replacing_failed_, other.replacing_failed_);
    return *this;
}

OutputFile::~OutputFile() {
    if (opened_.descriptor >= 0) platform_->close_output_file(opened_.descriptor);
    if (!opened_.replacement.empty()) platform_->discard_output_file(opened_.replacement);
}

bool OutputFile::finish() {
    // The descriptor becomes -1 whether or not closing succeeds, so the destructor does not close
    // it again.
    const bool closed = platform_->close_output_file(std::exchange(opened_.descriptor, -1));
    if (opened_.replacement.empty()) return closed;
    // The destructor removes a replacement that did not take the old file's place.
    if (!closed) return false;
    if (!platform_->commit_output_file(opened_.replacement, opened_.target)) {
        replacing_failed_ = true;
        return false;
    }
    // Once committed, the emptied name keeps the destructor from discarding it.
    opened_.replacement.clear();
    return true;
}

}  // namespace moonleaf
