#include "devices/adler32.h"

#include <cstddef>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

namespace moonleaf {
namespace {

constexpr std::uint32_t modulus = 65521;  // the largest prime below 2^16
// The most bytes after which both sums still fit 32 bits before they are
// reduced, as zlib counts them; a multiple of 16.
constexpr std::size_t longest_run = 5552;

// a and b over bytes, one at a time.
void add_bytes(std::uint32_t& a, std::uint32_t& b, const unsigned char* bytes, std::size_t count) {
    for (std::size_t i = 0; i < count; ++i) {
        a += bytes[i];
        b += a;
    }
}

#if defined(__SSE2__)
// a and b over 16 * chunks bytes, chunks * 16 <= longest_run. For chunk c
// of k, its sum S and its weighted sum W (16 for its first byte down to 1
// for its last):
//   a' = a + sum S,   b' = b + 16k a + 16 sum_c (k - 1 - c) S_c + sum W.
// The middle term is the sum, over the chunks, of the sums of the chunks
// before each.
void add_chunks(std::uint32_t& a, std::uint32_t& b, const unsigned char* bytes, std::size_t chunks) {
    const __m128i zero = _mm_setzero_si128();
    const __m128i first_weights = _mm_setr_epi16(16, 15, 14, 13, 12, 11, 10, 9);
    const __m128i last_weights = _mm_setr_epi16(8, 7, 6, 5, 4, 3, 2, 1);
    __m128i sums = zero;            // sum S so far, in two 64-bit halves
    __m128i sums_before = zero;     // the sum of the sums before each chunk
    __m128i weighted = zero;        // sum W, in four 32-bit lanes
    for (std::size_t c = 0; c < chunks; ++c) {
        const __m128i chunk = _mm_loadu_si128(reinterpret_cast<const __m128i*>(bytes + 16 * c));
        sums_before = _mm_add_epi32(sums_before, sums);
        sums = _mm_add_epi32(sums, _mm_sad_epu8(chunk, zero));
        weighted = _mm_add_epi32(weighted, _mm_madd_epi16(_mm_unpacklo_epi8(chunk, zero), first_weights));
        weighted = _mm_add_epi32(weighted, _mm_madd_epi16(_mm_unpackhi_epi8(chunk, zero), last_weights));
    }
    alignas(16) std::uint32_t lanes[3][4];
    _mm_store_si128(reinterpret_cast<__m128i*>(lanes[0]), sums);
    _mm_store_si128(reinterpret_cast<__m128i*>(lanes[1]), sums_before);
    _mm_store_si128(reinterpret_cast<__m128i*>(lanes[2]), weighted);
    // The sums of bytes lie in lanes 0 and 2 (the low halves of the two
    // 64-bit sums); at most 5552 * 255, far inside 32 bits.
    const std::uint64_t s = std::uint64_t{lanes[0][0]} + lanes[0][2];
    const std::uint64_t before = std::uint64_t{lanes[1][0]} + lanes[1][2];
    const std::uint64_t w = std::uint64_t{lanes[2][0]} + lanes[2][1] + lanes[2][2] + lanes[2][3];
    b = static_cast<std::uint32_t>((b + 16 * chunks * std::uint64_t{a} + 16 * before + w) % modulus);
    a = static_cast<std::uint32_t>((a + s) % modulus);
}
#endif

}  // namespace

std::uint32_t adler32_of(std::string_view data) {
    const auto* bytes = reinterpret_cast<const unsigned char*>(data.data());
    std::size_t left = data.size();
    std::uint32_t a = 1;
    std::uint32_t b = 0;
    while (left > 0) {
        const std::size_t run = left < longest_run ? left : longest_run;
#if defined(__SSE2__)
        const std::size_t chunks = run / 16;
        add_chunks(a, b, bytes, chunks);
        add_bytes(a, b, bytes + 16 * chunks, run - 16 * chunks);
#else
        add_bytes(a, b, bytes, run);
#endif
        a %= modulus;
        b %= modulus;
        bytes += run;
        left -= run;
    }
    return b << 16 | a;
}

}  // namespace moonleaf
