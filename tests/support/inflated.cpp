/*
 * Feeds a whole buffer to zlib's inflate and collects the output in chunks of 4096 bytes until the
 * status is no longer Z_OK.
 */
#include "support/inflated.h"

#include <zlib.h>

namespace moonleaf::testing {

std::optional<std::string> inflated(std::string_view data) {
    z_stream stream{};
    if (inflateInit(&stream) != Z_OK) return std::nullopt;
    std::string out;
    char chunk[4096];
    stream.next_in = reinterpret_cast<Bytef*>(const_cast<char*>(data.data()));
    stream.avail_in = static_cast<uInt>(data.size());
    int status = Z_OK;
    while (status == Z_OK) {
        stream.next_out = reinterpret_cast<Bytef*>(chunk);
        stream.avail_out = sizeof chunk;
        status = inflate(&stream, Z_NO_FLUSH);
        out.append(chunk, sizeof chunk - stream.avail_out);
    }
    // Cut data leaves the loop with Z_BUF_ERROR, since inflate can make no more progress; bytes
    // after the stream's end remain in avail_in.
    const bool whole = status == Z_STREAM_END && stream.avail_in == 0;
    inflateEnd(&stream);
    if (!whole) return std::nullopt;
    return out;
}

}  // namespace moonleaf::testing
