#include "devices/flate_encoder.h"

#include <algorithm>
#include <array>
#include <bit>
#include <cstring>
#include <limits>
#include <stdexcept>

#include "devices/adler32.h"

namespace moonleaf {
namespace {

constexpr std::size_t min_match = 3;
constexpr std::size_t max_match = 258;
constexpr std::uint32_t window = 32768;  // the farthest a match reaches back
constexpr int place_hash_bits = 13;

// A code as it goes into the stream. Deflate packs bits from the least
// significant end but sends a Huffman code first bit first, so a code is
// kept reversed, with the extra bits of a length or a distance after it.
struct Code {
    std::uint32_t bits = 0;
    std::uint32_t length = 0;
};

constexpr std::uint32_t reversed(std::uint32_t code, std::uint32_t length) {
    std::uint32_t turned = 0;
    for (std::uint32_t i = 0; i < length; ++i) turned |= ((code >> i) & 1u) << (length - 1 - i);
    return turned;
}

// The fixed code of a literal/length symbol.
constexpr Code fixed_code(std::uint32_t symbol) {
    if (symbol < 144) return {reversed(0x30 + symbol, 8), 8};
    if (symbol < 256) return {reversed(0x190 + symbol - 144, 9), 9};
    if (symbol < 280) return {reversed(symbol - 256, 7), 7};
    return {reversed(0xC0 + symbol - 280, 8), 8};
}

constexpr Code last_block_of_fixed_codes{0b011, 3};  // BFINAL 1, BTYPE 01
constexpr Code end_of_block = fixed_code(256);

constexpr std::array<Code, 256> literal_codes = [] {
    std::array<Code, 256> codes{};
    for (std::uint32_t byte = 0; byte < 256; ++byte) codes[byte] = fixed_code(byte);
    return codes;
}();

// Symbols 257 to 285 stand for lengths from these, with these extra bits.
constexpr std::array<std::uint32_t, 29> length_base = {3,  4,  5,  6,  7,  8,  9,  10,  11,  13,  15,  17,  19,  23, 27,
                                                       31, 35, 43, 51, 59, 67, 83, 99, 115, 131, 163, 195, 227, 258};
constexpr std::array<std::uint32_t, 29> length_extra = {0, 0, 0, 0, 0, 0, 0, 0, 1, 1, 1, 1, 2, 2, 2,
                                                        2, 3, 3, 3, 3, 4, 4, 4, 4, 5, 5, 5, 5, 0};

// Every match length as its symbol's code and extra bits.
constexpr std::array<Code, max_match + 1> length_codes = [] {
    std::array<Code, max_match + 1> codes{};
    for (std::size_t k = 0; k < length_base.size(); ++k) {
        const Code symbol = fixed_code(static_cast<std::uint32_t>(257 + k));
        const std::uint32_t end = k + 1 < length_base.size() ? length_base[k + 1] : max_match + 1;
        for (std::uint32_t length = length_base[k]; length < end; ++length)
            codes[length] = {symbol.bits | (length - length_base[k]) << symbol.length, symbol.length + length_extra[k]};
    }
    return codes;
}();

// Distance symbols 0 to 29: where each begins; from the fifth on, each
// second symbol takes one more extra bit.
constexpr std::array<std::uint32_t, 30> distance_base = {1,    2,    3,    4,    5,    7,     9,     13,    17,  25,
                                                         33,   49,   65,   97,   129,  193,   257,   385,   513, 769,
                                                         1025, 1537, 2049, 3073, 4097, 6145,  8193,  12289, 16385, 24577};
constexpr std::uint32_t distance_extra(std::uint32_t symbol) { return symbol < 4 ? 0 : symbol / 2 - 1; }

// The symbol of a distance: by the distance up to 256, by its 128s beyond.
constexpr std::size_t distance_index(std::uint32_t distance) {
    return distance <= 256 ? distance - 1 : 256 + ((distance - 1) >> 7);
}

constexpr std::array<std::uint8_t, 512> distance_symbols = [] {
    std::array<std::uint8_t, 512> symbols{};
    for (std::uint32_t k = 0; k < distance_base.size(); ++k)
        for (std::uint32_t d = distance_base[k]; d < distance_base[k] + (1u << distance_extra(k)); ++d)
            symbols[distance_index(d)] = static_cast<std::uint8_t>(k);
    return symbols;
}();

// The fixed distance codes are the symbols' five bits.
constexpr std::array<Code, 30> distance_symbol_codes = [] {
    std::array<Code, 30> codes{};
    for (std::uint32_t k = 0; k < codes.size(); ++k) codes[k] = {reversed(k, 5), 5 + distance_extra(k)};
    return codes;
}();

// The code of every distance, by distance_index, less the distance: the
// extra bits over a symbol's five are the distance less the symbol's base,
// so a code is the entry's bits plus the distance moved past the five
// (modulo 2^32, as the entry's bits are the symbol's less its base moved so).
constexpr std::array<Code, 512> distance_codes = [] {
    std::array<Code, 512> codes{};
    for (std::uint32_t d = 1; d <= window; d += d < 256 ? 1 : 128) {
        const std::uint32_t k = distance_symbols[distance_index(d)];
        codes[distance_index(d)] = {distance_symbol_codes[k].bits - (distance_base[k] << 5), distance_symbol_codes[k].length};
    }
    return codes;
}();

// A match as one code: its length's code, then its distance's.
struct MatchCode {
    std::uint64_t bits;
    std::uint32_t length;
};

MatchCode match_code(std::size_t length, std::uint32_t distance) {
    const Code of_length = length_codes[length];
    const Code of_distance = distance_codes[distance_index(distance)];
    const std::uint32_t distance_bits = of_distance.bits + (distance << 5);
    return {of_length.bits | static_cast<std::uint64_t>(distance_bits) << of_length.length,
            of_length.length + of_distance.length};
}

// Bits gathered from the least significant end. After each code the whole
// bytes are stored, eight bytes at once whatever their number, so that no
// code waits on a test; at most seven bits stay, and a match's code is 31
// bits at most, so they never overflow. The stores reach seven bytes past
// the end of the bits.
class BitWriter {
public:
    explicit BitWriter(unsigned char* out) : out_(out) {}

    void put(std::uint64_t code, std::uint32_t length) {
        bits_ |= code << count_;
        count_ += length;
        if constexpr (std::endian::native == std::endian::little) {
            std::memcpy(out_, &bits_, 8);
        } else {
            for (int i = 0; i < 8; ++i) out_[i] = static_cast<unsigned char>(bits_ >> (8 * i));
        }
        out_ += count_ >> 3;
        bits_ >>= count_ & ~7u;
        count_ &= 7;
    }
    void put(Code code) { put(code.bits, code.length); }
    void put(MatchCode code) { put(code.bits, code.length); }

    // The last bits, the final byte padded with zeros; returns the end.
    unsigned char* finish() {
        if (count_ > 0) *out_++ = static_cast<unsigned char>(bits_);
        return out_;
    }

private:
    unsigned char* out_;
    std::uint64_t bits_ = 0;
    std::uint32_t count_ = 0;
};

// The three bytes at a place, read as four: the caller leaves a fourth.
std::uint32_t three_bytes(const unsigned char* at) {
    std::uint32_t four = 0;
    std::memcpy(&four, at, 4);
    if constexpr (std::endian::native == std::endian::big) four >>= 8;
    return four & 0xFFFFFF;
}

std::size_t place_hash(std::uint32_t three) { return (three * 2654435761u) >> (32 - place_hash_bits); }

// How far the bytes at earlier and here agree, given that the first `known`
// do, up to longest: eight at a time where the machine orders bytes from
// the least significant end.
std::size_t match_length(const unsigned char* earlier, const unsigned char* here, std::size_t known,
                         std::size_t longest) {
    std::size_t length = known;
    if constexpr (std::endian::native == std::endian::little) {
        for (; length + 8 <= longest; length += 8) {
            std::uint64_t a = 0;
            std::uint64_t b = 0;
            std::memcpy(&a, earlier + length, 8);
            std::memcpy(&b, here + length, 8);
            if (a != b) return length + static_cast<std::size_t>(std::countr_zero(a ^ b) >> 3);
        }
    }
    while (length < longest && earlier[length] == here[length]) ++length;
    return length;
}

// A stream is one PDF object; the places of a whole document stay far
// inside the count, which starts again before it could run out.
constexpr std::size_t longest_stream = std::size_t{1} << 30;

}  // namespace

FlateEncoder::FlateEncoder(std::uint32_t first_place)
    : last_seen_(std::size_t{1} << place_hash_bits, 0), stream_start_(std::max<std::uint32_t>(first_place, 1)) {}

std::string_view FlateEncoder::compress(std::string_view data) {
    const std::size_t size = data.size();
    if (size > longest_stream) throw std::length_error("a PDF stream over 1 GB");
    if (stream_start_ + static_cast<std::uint64_t>(size) >= std::numeric_limits<std::uint32_t>::max()) {
        std::fill(last_seen_.begin(), last_seen_.end(), 0);
        stream_start_ = 1;
    }
    const std::uint32_t start = stream_start_;
    stream_start_ += static_cast<std::uint32_t>(size);

    // No byte takes more than 9 bits, literal or in a match; the bit writer
    // stores seven bytes beyond its bits.
    const std::size_t longest = 2 + (9 * size + last_block_of_fixed_codes.length + end_of_block.length + 7) / 8 + 7 + 4;
    if (out_.size() < longest) out_.resize(longest);
    unsigned char* const out = out_.data();
    out[0] = 0x78;  // deflate with a 32 kB window,
    out[1] = 0x01;  // compressed at the fastest level; 0x7801 is a multiple of 31 as the header must be
    BitWriter bits(out + 2);
    bits.put(last_block_of_fixed_codes);

    const auto* const in = reinterpret_cast<const unsigned char*>(data.data());
    std::uint32_t* const last_seen = last_seen_.data();
    std::size_t i = 0;
    // A match found at here, earlier having the same three bytes: its code,
    // and the last place inside it kept for the matches to come. Of the
    // places inside a match only the last is kept, as the next lines most
    // often repeat how this one ends: the others would make the streams 1 %
    // shorter and the encoder half as fast again.
    const auto take_match = [&](std::uint32_t here, std::uint32_t earlier, std::size_t length, std::size_t last) {
        bits.put(match_code(length, here - earlier));
        i += length;
        if (const std::size_t end = i - 1; end <= last)
            last_seen[place_hash(three_bytes(in + end))] = start + static_cast<std::uint32_t>(end);
    };
    if (size > min_match) {
        const std::size_t last = size - min_match - 1;  // the last place with four bytes to read
        // While sixteen bytes are left, the eight bytes at a place are read
        // at once: the three of its hash, and at the earlier place the same
        // eight tell how far a match goes, mostly without another read.
        if constexpr (std::endian::native == std::endian::little) {
            const std::size_t fast_end = size >= 16 ? size - 16 : 0;
            while (i < fast_end) {
                std::uint64_t eight = 0;
                std::memcpy(&eight, in + i, 8);
                std::uint32_t& seen = last_seen[place_hash(static_cast<std::uint32_t>(eight) & 0xFFFFFF)];
                const std::uint32_t earlier = seen;
                const std::uint32_t here = start + static_cast<std::uint32_t>(i);
                seen = here;
                if (earlier >= start && here - earlier <= window) {
                    std::uint64_t before = 0;
                    std::memcpy(&before, in + (earlier - start), 8);
                    if (const std::uint64_t differ = before ^ eight; (differ & 0xFFFFFF) == 0) {
                        const std::size_t length =
                            differ != 0 ? static_cast<std::size_t>(std::countr_zero(differ) >> 3)
                                        : match_length(in + (earlier - start), in + i, 8, std::min(max_match, size - i));
                        take_match(here, earlier, length, last);
                        continue;
                    }
                }
                bits.put(literal_codes[in[i]]);
                ++i;
            }
        }
        while (i <= last) {
            const std::uint32_t three = three_bytes(in + i);
            std::uint32_t& seen = last_seen[place_hash(three)];
            const std::uint32_t earlier = seen;
            const std::uint32_t here = start + static_cast<std::uint32_t>(i);
            seen = here;
            if (earlier >= start && here - earlier <= window && three_bytes(in + (earlier - start)) == three) {
                take_match(here, earlier,
                           match_length(in + (earlier - start), in + i, min_match, std::min(max_match, size - i)),
                           last);
            } else {
                bits.put(literal_codes[in[i]]);
                ++i;
            }
        }
    }
    for (; i < size; ++i) bits.put(literal_codes[in[i]]);
    bits.put(end_of_block);
    unsigned char* const end = bits.finish();

    const std::uint32_t check = adler32_of(data);
    for (int shift = 24; shift >= 0; shift -= 8) end[3 - shift / 8] = static_cast<unsigned char>(check >> shift);
    return {reinterpret_cast<const char*>(out), static_cast<std::size_t>(end + 4 - out)};
}

}  // namespace moonleaf
