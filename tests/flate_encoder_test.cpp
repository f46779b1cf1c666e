// The PDF streams' compressor against zlib's inflate, which is what readers
// decode them with: every kind of data comes back whole, the streams are one
// complete zlib stream each, and a stream never reaches into the one before.
#include "devices/flate_encoder.h"

#include <gtest/gtest.h>
#include <zlib.h>

#include <cstdint>
#include <limits>
#include <random>
#include <string>
#include <vector>

#include "devices/adler32.h"
#include "support/inflated.h"
#include "support/reference_flate.h"

namespace moonleaf {
namespace {

std::string random_bytes(std::size_t size, unsigned seed) {
    std::mt19937 random(seed);
    std::string bytes(size, '\0');
    for (char& c : bytes) c = static_cast<char>(random() & 0xFF);
    return bytes;
}

// Lines as a page stream has them: boxes and texts placed in dots.
std::string page_like_lines(int lines) {
    std::string text;
    for (int i = 0; i < lines; ++i)
        text += std::to_string(300 + 416 * (i % 7)) + ' ' + std::to_string(100 + 333 * (i / 7)) + " 416 333 re f\nBT " +
                std::to_string(i % 31 + 1) + " 0 Td(" + std::to_string(i % 31 + 1) + ")Tj\nET\n";
    return text;
}

// A block that recurs exactly `distance` bytes later, with one byte between
// that shares none of its three-byte strings.
std::string repeat_at(std::size_t distance) {
    const std::string block = "0.98 g\n2385 335 58 46 re f\n";
    return block + std::string(distance - block.size(), 'z') + block;
}

struct Case {
    const char* name;
    std::string data;
};

std::vector<Case> cases() {
    std::string all_bytes;
    for (int round = 0; round < 3; ++round)
        for (int b = 0; b < 256; ++b) all_bytes += static_cast<char>(b);
    return {
        {"empty", ""},
        {"one byte", "q"},
        {"two bytes", "ET"},
        {"three bytes", "ET\n"},
        {"four bytes", "f\nf\n"},
        {"a match right at the end", "re f\nre f\n"},
        {"the longest match, and one more", std::string(259, 'x')},
        {"a run of one byte, matching itself", std::string(10000, '0')},
        {"every byte value, literals of 8 and 9 bits", all_bytes},
        {"incompressible bytes", random_bytes(70000, 1)},
        {"a match as far back as a match reaches", repeat_at(32768)},
        {"a block just beyond the window", repeat_at(32769)},
        {"page lines", page_like_lines(400)},
        {"a stream longer than the window", page_like_lines(3000)},
    };
}

TEST(FlateEncoder, EveryKindOfDataInflatesToItself) {
    FlateEncoder encoder;
    for (const Case& c : cases()) {
        SCOPED_TRACE(c.name);
        const std::string_view stream = encoder.compress(c.data);
        ASSERT_GE(stream.size(), 2u);
        // A deflate stream with a 32 kB window, as PDF readers expect.
        EXPECT_EQ(static_cast<unsigned char>(stream[0]), 0x78);
        EXPECT_EQ((static_cast<unsigned char>(stream[0]) * 256 + static_cast<unsigned char>(stream[1])) % 31, 0);
        const std::optional<std::string> back = testing::inflated(stream);
        ASSERT_TRUE(back.has_value());
        EXPECT_TRUE(*back == c.data) << "inflated to " << back->size() << " bytes of " << c.data.size();
    }
}

TEST(FlateEncoder, CompressesWhatRepeatsAndBarelyGrowsWhatDoesNot) {
    FlateEncoder encoder;
    std::string stream;
    const std::string lines = page_like_lines(400);
    stream = encoder.compress(lines);
    EXPECT_LT(stream.size(), lines.size() / 4);
    stream = encoder.compress(std::string(10000, '0'));
    EXPECT_LT(stream.size(), 100u);
    // The window's farthest byte is used; one beyond it is not.
    std::string beyond;
    beyond = encoder.compress(repeat_at(32769));
    stream = encoder.compress(repeat_at(32768));
    EXPECT_LT(stream.size() + 10, beyond.size());
    // Fixed codes give bytes above 143 nine bits: random bytes grow by a
    // sixteenth at most.
    const std::string noise = random_bytes(70000, 1);
    stream = encoder.compress(noise);
    EXPECT_LE(stream.size(), noise.size() * 9 / 8 + 16);
}

// Each stream is decoded on its own, so what one holds must not depend on
// the streams compressed before it, however its places are counted.
TEST(FlateEncoder, EachStreamStandsAlone) {
    const std::string first = page_like_lines(200);
    const std::string second = page_like_lines(150) + "BT 1 0 Td(x)Tj\nET\n";
    std::string alone;
    alone = FlateEncoder{}.compress(second);

    const auto near_the_end = static_cast<std::uint32_t>(std::numeric_limits<std::uint32_t>::max() - first.size() - 10);
    for (const std::uint32_t first_place : {1u, near_the_end}) {
        SCOPED_TRACE(first_place);
        FlateEncoder encoder(first_place);
        std::string stream;
        // The second stream repeats most of the first, and near the end of
        // the count it is the one that starts the count again.
        stream = encoder.compress(first);
        EXPECT_EQ(testing::inflated(stream), first);
        stream = encoder.compress(second);
        EXPECT_EQ(stream, alone);
        stream = encoder.compress(first);
        EXPECT_EQ(testing::inflated(stream), first);
    }
}

// Words of a few bytes drawn at random: matches of every length and
// distance, ending anywhere near the end of the data.
std::string random_words(std::size_t size, unsigned seed) {
    static const std::string words[] = {"re f\n", "58 ", "0 Td(", ")Tj\n", "BT ", "ET\n", "2385 335 ", "0.98 g\n",
                                        "7", "12", "x", "\\(", "406 1 ", "2385 335 406 1 re f\n"};
    std::mt19937 random(seed);
    std::string text;
    while (text.size() < size) text += words[random() % std::size(words)];
    text.resize(size);
    return text;
}

// The streams' bytes are the documents' bytes: the encoder makes exactly
// what the plain encoder makes of any data, from any place of the count,
// stream after stream.
TEST(FlateEncoder, MakesTheBytesOfThePlainEncoder) {
    std::vector<std::string> streams;
    for (const Case& c : cases()) streams.push_back(c.data);
    for (unsigned seed = 1; seed <= 40; ++seed) {
        for (const std::size_t size : {std::size_t{seed}, std::size_t{seed} + 13, std::size_t{seed} * 97, std::size_t{seed} * 977})
            streams.push_back(random_words(size, seed));
        streams.push_back(random_words(seed * 500, seed) + random_bytes(seed * 7, seed) + random_words(seed * 300, seed + 1));
    }
    const auto near_the_end = static_cast<std::uint32_t>(std::numeric_limits<std::uint32_t>::max() - 100000);
    for (const std::uint32_t first_place : {1u, near_the_end}) {
        FlateEncoder encoder(first_place);
        testing::ReferenceFlate plain(first_place);
        for (std::size_t k = 0; k < streams.size(); ++k) {
            SCOPED_TRACE(k);
            const std::string made(encoder.compress(streams[k]));
            ASSERT_EQ(made, plain.compress(streams[k])) << "a stream of " << streams[k].size() << " bytes";
        }
    }
}

// The checksum against zlib's: around the sixteen-byte chunks and the runs
// after which the sums are reduced, and with every byte 0xFF, where the sums
// grow fastest.
TEST(Adler32, IsZlibsChecksum) {
    for (const std::size_t size : {0, 1, 15, 16, 17, 31, 5551, 5552, 5553, 11111, 100000}) {
        const std::string cases[] = {random_bytes(size, 7), std::string(size, '\xFF'),
                                     page_like_lines(1000).substr(0, size)};
        for (const std::string& data : cases) {
            const auto* bytes = reinterpret_cast<const Bytef*>(data.data());
            EXPECT_EQ(adler32_of(data), adler32_z(adler32_z(0, nullptr, 0), bytes, data.size())) << size;
        }
    }
}

}  // namespace
}  // namespace moonleaf
