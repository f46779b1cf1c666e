// The streams compressed beside the drawing come back in the order they
// were handed over, each the very bytes the encoder makes of it alone,
// whether the caller or a worker compressed it and however the caller
// takes them while it hands over more.
#include "devices/stream_compressor.h"

#include <gtest/gtest.h>

#include <random>
#include <string>
#include <vector>

#include "devices/flate_encoder.h"

namespace moonleaf {
namespace {

// Streams like pages, of varied lengths, with a few empty ones and a few of
// noise; together far more than a document needs before workers start.
std::vector<std::string> streams() {
    std::mt19937 random(7);
    std::vector<std::string> all;
    for (int n = 0; n < 300; ++n) {
        std::string data;
        if (n % 37 == 5) {
            all.push_back(data);
            continue;
        }
        const int lines = static_cast<int>(random() % 200);
        for (int i = 0; i < lines; ++i)
            data += std::to_string(2385 + 58 * (i % 7)) + ' ' + std::to_string(105 + 46 * (i / 7)) + " 58 46 re f\nBT " +
                    std::to_string(n) + " 0 Td(" + std::to_string(i % 31 + 1) + ")Tj\nET\n";
        if (n % 11 == 3)
            for (int i = 0; i < 3000; ++i) data += static_cast<char>(random() & 0xFF);
        all.push_back(data);
    }
    return all;
}

TEST(StreamCompressorTest, StreamsComeBackInOrderAsTheEncoderMakesThem) {
    const std::vector<std::string> data = streams();
    std::vector<std::string> expected;
    for (const std::string& d : data) expected.emplace_back(FlateEncoder().compress(d));
    // The caller takes the oldest stream when this many wait, as the PDF
    // file does to bound what it holds; 0: only at the end.
    for (const unsigned workers : {0u, 1u, 2u}) {
        for (const std::size_t most_waiting : {std::size_t{0}, std::size_t{1}, std::size_t{5}, std::size_t{32}}) {
            StreamCompressor compressor(workers);
            std::size_t next = 0;
            const auto take = [&] {
                ASSERT_EQ(compressor.front(), expected[next]) << "stream " << next << ", " << workers << " workers";
                compressor.pop();
                ++next;
            };
            std::string buffer;  // reused, as the device reuses its page buffer
            for (const std::string& d : data) {
                buffer = d;
                compressor.push(buffer);
                buffer.assign(buffer.size(), 'x');
                if (most_waiting > 0)
                    while (compressor.size() > most_waiting) take();
            }
            while (compressor.size() > 0) take();
            EXPECT_EQ(next, data.size());
        }
    }
}

// A compressor that goes out of use with streams still waiting, as when the
// drawing fails, stops its workers and returns.
TEST(StreamCompressorTest, ItEndsWithStreamsLeft) {
    const std::vector<std::string> data = streams();
    StreamCompressor compressor(2);
    for (const std::string& d : data) compressor.push(d);
    EXPECT_EQ(compressor.size(), data.size());
}

}  // namespace
}  // namespace moonleaf
