// The Adler-32 checksum that ends a zlib stream (RFC 1950), over the data
// uncompressed. Sixteen bytes at a time where the machine has SSE2: the
// checksum costs a PDF page stream some 3 instructions a byte the plain way,
// a third of what compressing it does.
#pragma once

#include <cstdint>
#include <string_view>

namespace moonleaf {

std::uint32_t adler32_of(std::string_view data);

}  // namespace moonleaf
