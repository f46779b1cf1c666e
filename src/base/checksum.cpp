#include "base/checksum.h"

#include <cstring>

namespace moonleaf {
namespace {

constexpr std::uint64_t fnv_basis = 14695981039346656037ull;
constexpr std::uint64_t fnv_prime = 1099511628211ull;

constexpr std::uint64_t mixed(std::uint64_t hash, std::uint64_t value) { return (hash ^ value) * fnv_prime; }

}  // namespace

// FNV-1a taken eight bytes at a time, in four lanes that the processor
// multiplies side by side: a font cache of some hundred kilobytes is read on
// every run from the font, and FNV-1a a byte at a time, one multiply after
// the other, cost more than drawing the page. Each step of a lane is a
// bijection of its value (an odd multiplier modulo 2^64), so any change of
// one word, a flipped bit among them, changes the sum; the length, mixed in
// last, tells a cut file from a whole one. The words are the machine's own
// order: a cache is read where it was written.
std::uint64_t checksum_of(std::string_view bytes) {
    std::uint64_t lanes[4] = {fnv_basis, fnv_basis ^ 1, fnv_basis ^ 2, fnv_basis ^ 3};
    const char* at = bytes.data();
    std::size_t left = bytes.size();
    for (; left >= sizeof lanes; at += sizeof lanes, left -= sizeof lanes) {
        for (std::size_t lane = 0; lane < 4; ++lane) {
            std::uint64_t word;
            std::memcpy(&word, at + lane * sizeof word, sizeof word);
            lanes[lane] = mixed(lanes[lane], word);
        }
    }
    std::uint64_t hash = fnv_basis;
    for (const std::uint64_t lane : lanes) hash = mixed(hash, lane);
    for (; left > 0; ++at, --left) hash = mixed(hash, static_cast<unsigned char>(*at));
    return mixed(hash, bytes.size());
}

}  // namespace moonleaf
