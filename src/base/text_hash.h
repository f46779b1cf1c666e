// A hash of bytes that never changes from one version of the program to the
// next: what it names (a note's event in a calendar client) must keep its
// name in every later run.
#pragma once

#include <cstdint>
#include <string_view>

namespace moonleaf {

inline constexpr std::uint64_t text_hash_start = 0xcbf29ce484222325u;

// FNV-1a, 64 bits, of the bytes, carried on from an earlier hash.
constexpr std::uint64_t text_hash(std::string_view text, std::uint64_t hash = text_hash_start) {
    for (const char c : text) hash = (hash ^ static_cast<unsigned char>(c)) * 0x100000001b3u;
    return hash;
}

// The same of a number's eight bytes, the lowest first.
constexpr std::uint64_t number_hash(std::uint64_t value, std::uint64_t hash) {
    for (int byte = 0; byte < 8; ++byte, value >>= 8) hash = (hash ^ (value & 0xffu)) * 0x100000001b3u;
    return hash;
}

}  // namespace moonleaf
