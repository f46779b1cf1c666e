#include "driver/resource_lines.h"

#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <string_view>

namespace moonleaf {
namespace {

constexpr std::size_t block_bytes = 64 * 1024;
constexpr std::string_view byte_order_mark = "\xef\xbb\xbf";

// The first CR or LF of the bytes, or null.
const char* line_end(const char* bytes, std::size_t count) {
    const char* lf = static_cast<const char*>(std::memchr(bytes, '\n', count));
    const std::size_t before_lf = lf != nullptr ? static_cast<std::size_t>(lf - bytes) : count;
    const char* cr = static_cast<const char*>(std::memchr(bytes, '\r', before_lf));
    return cr != nullptr ? cr : lf;
}

}  // namespace

ResourceLines::ResourceLines(std::FILE* file) : file_(file), block_(new char[block_bytes]) {}

// A hole of a sparse file reads as NUL bytes, which end no line and, as the
// first NUL ends a line's text, change nothing after the first of them: it is
// passed over without being read, so that a file of gigabytes of hole costs
// no time. True when there was a hole at the position reached.
bool ResourceLines::skip_hole() {
    const int descriptor = ::fileno(file_);
    if (descriptor < 0) return false;
    const off_t at = ::ftello(file_);
    if (at < 0) return false;
    off_t data = ::lseek(descriptor, at, SEEK_DATA);
    if (data < 0) {
        // ENXIO: no data from here on, which in a file longer than this is a
        // hole up to its end. Any other error: no word about holes.
        struct stat status {};
        if (errno != ENXIO || ::fstat(descriptor, &status) != 0 || status.st_size <= at) data = at;
        else data = status.st_size;
    }
    // The stream reads from the position set here, whatever lseek left.
    if (::fseeko(file_, std::max(data, at), SEEK_SET) != 0) return false;
    return data > at;
}

bool ResourceLines::fill() {
    if (error_ != 0) return false;
    begin_ = 0;
    end_ = std::fread(block_.get(), 1, block_bytes, file_);
    if (end_ < block_bytes && std::ferror(file_)) error_ = errno != 0 ? errno : EIO;
    return end_ > 0;
}

bool ResourceLines::next(std::string& line) {
    line.clear();
    bool any = false;
    for (;;) {
        if (begin_ == end_) {
            if (error_ == 0 && skip_hole()) {
                at_start_ = false;
                any = true;
                if (line.size() < kept_bytes) line.push_back('\0');
            }
            // A line that a failed read cut short is not taken: its end is unknown.
            if (!fill()) return any && error_ == 0;
        }
        if (at_start_) {
            at_start_ = false;
            if (std::string_view(block_.get(), end_).starts_with(byte_order_mark)) begin_ = byte_order_mark.size();
            if (begin_ == end_) continue;
        }
        any = true;
        const char* const start = block_.get() + begin_;
        const std::size_t count = end_ - begin_;
        const char* const end = line_end(start, count);
        const std::size_t length = end != nullptr ? static_cast<std::size_t>(end - start) : count;
        line.append(start, std::min(length, kept_bytes - std::min(kept_bytes, line.size())));
        begin_ += length;
        if (end == nullptr) continue;
        ++begin_;
        if (*end == '\r' && (begin_ < end_ || fill()) && block_[begin_] == '\n') ++begin_;
        line.push_back('\n');
        return true;
    }
}

}  // namespace moonleaf
