#include "base/writer_stream.h"

#include <sys/types.h>

#include <string_view>

namespace moonleaf {
namespace {

// The writer takes every byte; a failure to hand them on is its to report.
ssize_t write_into(void* cookie, const char* data, std::size_t size) {
    static_cast<OutputWriter*>(cookie)->literal(std::string_view(data, size));
    return static_cast<ssize_t>(size);
}

}  // namespace

WriterStream::WriterStream(OutputWriter& out)
    : stream_(fopencookie(&out, "w", cookie_io_functions_t{nullptr, write_into, nullptr, nullptr})) {}

WriterStream::~WriterStream() {
    if (stream_ != nullptr) std::fclose(stream_);
}

}  // namespace moonleaf
