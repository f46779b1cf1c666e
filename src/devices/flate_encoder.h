// The compressor of PDF streams: data in the zlib format that the FlateDecode
// filter reads, as one deflate block of the fixed codes.
//
// A page stream is a few hundred to a few thousand bytes of short, repeated
// lines, and a document may hold a hundred of them. zlib's deflate, even
// at its fastest level and told to use the fixed codes, builds the Huffman
// trees of every block it ends (some 33,000 instructions) and spends about
// 40 instructions a byte on top; on a desk year of 105 pages that was 8.6 of
// the run's 10.9 million instructions, eight times what the PostScript of
// the same pages costs. The block written here is of the kind zlib wrote
// (fixed codes, matches taken as they are found), without building what it
// then discarded: a match is sought only at the last place the same three
// bytes were seen, and the table of places is never cleared, as each stream
// counts its places on from the last one's, so that the places of earlier
// streams are simply too early to use. zlib is what the tests and the
// readers inflate with.
#pragma once

#include <cstdint>
#include <string_view>
#include <vector>

namespace moonleaf {

class FlateEncoder {
public:
    // The first stream's places count from first_place; tests begin near the
    // end of the count to see it start again.
    explicit FlateEncoder(std::uint32_t first_place = 1);

    // The zlib stream of the data, valid until the next call.
    std::string_view compress(std::string_view data);

private:
    // By a hash of three bytes: the place they were last seen, counted over
    // all streams compressed so far; 0 for none.
    std::vector<std::uint32_t> last_seen_;
    std::uint32_t stream_start_;
    // What compress returns; it only grows, so that it is not cleared for
    // each stream.
    std::vector<unsigned char> out_;
};

}  // namespace moonleaf
