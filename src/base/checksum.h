// A checksum of the bytes of a file the program keeps for itself (its
// caches), to tell a damaged file from a whole one.
#pragma once

#include <cstdint>
#include <string_view>

namespace moonleaf {

// FNV-1a, 64 bits, over words in four lanes (see checksum.cpp): cheap, and
// enough to catch a cut, a flipped bit or a file of another kind; it is no
// seal against a forger.
std::uint64_t checksum_of(std::string_view bytes);

}  // namespace moonleaf
