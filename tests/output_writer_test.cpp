#include "base/output_writer.h"

#include <fcntl.h>
#include <gtest/gtest.h>
#include <unistd.h>

#include <cerrno>
#include <climits>
#include <cstdio>
#include <functional>
#include <string>
#include <vector>

#include "support/fake_platform.h"

namespace moonleaf {
namespace {

using testing::FakePlatform;

// The far end of a file descriptor: takes at most `chunk` bytes a write, has
// every `interrupt_every`-th write interrupted, and fails with `error` once it
// holds `capacity` bytes, the way a full disk or a file size limit does.
struct Sink {
    std::size_t chunk = SIZE_MAX;
    int interrupt_every = 0;
    std::size_t capacity = SIZE_MAX;
    int error = ENOSPC;
    bool take_nothing = false;

    std::string received;
    std::vector<std::size_t> offered;  // the size of each write asked for
    std::vector<int> descriptors;

    RawWrite operator()(int descriptor, std::string_view bytes) {
        offered.push_back(bytes.size());
        descriptors.push_back(descriptor);
        if (interrupt_every != 0 && offered.size() % static_cast<std::size_t>(interrupt_every) == 0) return {0, EINTR};
        if (take_nothing) return {0, 0};
        if (received.size() >= capacity) return {0, error};
        const std::size_t taken = std::min({bytes.size(), chunk, capacity - received.size()});
        received.append(bytes.substr(0, taken));
        return {taken, 0};
    }
};

// Writes a document of several hundred kilobytes through the writer, with
// every kind of piece, and returns what should arrive.
std::string write_document(OutputWriter& out) {
    std::string expected;
    // Bytes of a raster: a NUL, an escape, a line feed and bytes beyond ASCII.
    const std::string_view bitmap("\x00\xff\x1b\x0a\x80", 5);
    for (int line = 0; line < 20000; ++line) {
        out.literal("line ").number(line).character(' ').hex_byte(static_cast<std::uint8_t>(line)).literal(bitmap);
        char hex[3];
        std::snprintf(hex, sizeof hex, "%02x", static_cast<unsigned>(line & 0xff));
        expected += "line " + std::to_string(line) + ' ' + hex;
        expected += bitmap;
    }
    // A piece more than twice the buffer's size: it tops up the buffer, and
    // what remains goes out without being copied.
    const std::string block(2 * OutputWriter::buffer_size + 17, 'x');
    out.literal(block).literal("end\n");
    return expected + block + "end\n";
}

class OutputWriterSinkTest : public ::testing::Test {
protected:
    OutputWriterSinkTest() { platform_.raw_writes = std::ref(sink_); }
    FakePlatform platform_;
    Sink sink_;
};

TEST_F(OutputWriterSinkTest, ShortAndInterruptedWritesLoseNothing) {
    sink_.chunk = 1000;
    sink_.interrupt_every = 3;
    OutputWriter out(7, platform_);
    const std::string expected = write_document(out);
    EXPECT_TRUE(out.flush());
    EXPECT_EQ(out.error(), 0);
    EXPECT_EQ(sink_.received, expected);
    for (int descriptor : sink_.descriptors) ASSERT_EQ(descriptor, 7);
}

TEST_F(OutputWriterSinkTest, BytesGoOutInLargeWrites) {
    OutputWriter out(1, platform_);
    const std::string expected = write_document(out);
    out.flush();
    EXPECT_EQ(sink_.received, expected);
    ASSERT_GE(sink_.offered.size(), 3u);
    // Each write but the last is a full buffer, or more.
    for (std::size_t i = 0; i + 1 < sink_.offered.size(); ++i) {
        EXPECT_GE(sink_.offered[i], OutputWriter::buffer_size - 64) << "write " << i;
    }
}

TEST_F(OutputWriterSinkTest, TheDestructorHandsOverWhatIsBuffered) {
    {
        OutputWriter out(1, platform_);
        out.literal("%%Trailer\n").number(12);
    }
    EXPECT_EQ(sink_.received, "%%Trailer\n12");
}

class OutputWriterFailureTest : public OutputWriterSinkTest, public ::testing::WithParamInterface<int> {};

// A full disk or a file size limit stops the output where it was reached:
// every byte taken before stays, none is offered twice, and the first error is
// the one reported, however much more is written afterwards.
TEST_P(OutputWriterFailureTest, KeepsWhatWasTakenAndTheFirstError) {
    sink_.chunk = 4096;
    sink_.interrupt_every = 5;
    sink_.capacity = 100'003;
    sink_.error = GetParam();
    OutputWriter out(1, platform_);
    const std::string expected = write_document(out);
    EXPECT_FALSE(out.flush());
    EXPECT_EQ(out.error(), GetParam());
    EXPECT_EQ(sink_.received, expected.substr(0, sink_.capacity));

    const std::size_t writes = sink_.offered.size();
    sink_.error = EIO;
    out.literal("more").number(1);
    EXPECT_FALSE(out.flush());
    EXPECT_EQ(out.error(), GetParam());
    EXPECT_EQ(sink_.offered.size(), writes);
}

INSTANTIATE_TEST_SUITE_P(DiskFullAndFileTooLarge, OutputWriterFailureTest, ::testing::Values(ENOSPC, EFBIG));

TEST_F(OutputWriterSinkTest, AWriteThatTakesNothingFailsInsteadOfLooping) {
    sink_.take_nothing = true;
    OutputWriter out(1, platform_);
    out.literal("x");
    EXPECT_FALSE(out.flush());
    EXPECT_EQ(out.error(), EIO);
}

TEST(OutputWriterMachineTest, AFullDeviceReportsNoSpace) {
    FakePlatform platform;  // no replacement: the machine's own write
    const int descriptor = open("/dev/full", O_WRONLY);
    ASSERT_GE(descriptor, 0);
    {
        OutputWriter out(descriptor, platform);
        out.literal("%!PS-Adobe-2.0\n");
        EXPECT_FALSE(out.flush());
        EXPECT_EQ(out.error(), ENOSPC);
    }
    close(descriptor);
}

// The forms are checked against printf, which wrote every document so far.
class OutputWriterFormTest : public OutputWriterSinkTest {
protected:
    template <typename Write>
    std::string written(Write write) {
        sink_.received.clear();
        {
            OutputWriter out(1, platform_);
            write(out);
        }
        return sink_.received;
    }

    template <typename... Arguments>
    static std::string printed(const char* format, Arguments... arguments) {
        char text[400];
        const int length = std::snprintf(text, sizeof text, format, arguments...);
        return std::string(text, static_cast<std::size_t>(length));
    }
};

TEST_F(OutputWriterFormTest, NumbersAsPrintfWritesThem) {
    struct Case {
        long long value;
        std::size_t width;  // 0: no width
        Fill fill;
    };
    const Case cases[] = {
        {0, 0, Fill::spaces},          {7, 0, Fill::spaces},         {-1, 0, Fill::spaces},
        {2000, 0, Fill::spaces},       {LLONG_MAX, 0, Fill::spaces}, {LLONG_MIN, 0, Fill::spaces},
        {5, 2, Fill::spaces},          {5, 2, Fill::zeros},          {31, 2, Fill::spaces},
        {31, 2, Fill::zeros},          {123, 2, Fill::spaces},       {123, 2, Fill::zeros},
        {-5, 3, Fill::spaces},         {-5, 3, Fill::zeros},         {0, 3, Fill::zeros},
        {LLONG_MIN, 25, Fill::zeros},  {-42, 1, Fill::zeros},        {9, 0, Fill::zeros},
        // Where the number of digits changes.
        {10, 0, Fill::spaces},         {99, 0, Fill::spaces},        {100, 0, Fill::spaces},
        {999, 0, Fill::spaces},        {1000, 0, Fill::spaces},      {9999, 0, Fill::spaces},
        {10000, 0, Fill::spaces},      {-9999, 0, Fill::spaces},     {-10000, 0, Fill::spaces},
        // A field made in place, at the widest it can be, and one wider.
        {9999, 4, Fill::zeros},        {1000, 5, Fill::zeros},       {7, 20, Fill::spaces},
        {7, 21, Fill::zeros},          {10000, 6, Fill::spaces},     {0, 1, Fill::spaces},
    };
    for (const Case& c : cases) {
        const std::string expected = c.width == 0 ? printed("%lld", c.value)
                                     : c.fill == Fill::zeros ? printed("%0*lld", static_cast<int>(c.width), c.value)
                                                             : printed("%*lld", static_cast<int>(c.width), c.value);
        const std::string got = written([&](OutputWriter& out) {
            if (c.width == 0) {
                out.number(c.value);
            } else {
                out.number(c.value, FieldWidth{c.width}, c.fill);
            }
        });
        EXPECT_EQ(got, expected) << c.value << " in " << c.width;
    }
}

TEST_F(OutputWriterFormTest, FixedPointAsPrintfWritesIt) {
    struct Case {
        double value;
        int decimals;
    };
    // Glyph scales (glyph size × 0.24), page widths in points, and roundings
    // halfway between two results.
    const Case cases[] = {
        {24 * 0.24, 6}, {36 * 0.24, 6}, {0.0, 6},    {-0.0, 6},  {2480 * 0.24, 0}, {2550 * 0.24, 0},
        {2.5, 0},       {3.5, 0},       {0.125, 2},  {-1.5, 0},  {1e20, 6},        {0.1, 17},
        {1e300, 3},     {-7.25, 1},     {99.995, 2}, {612.0, 0},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(written([&](OutputWriter& out) { out.fixed(c.value, c.decimals); }),
                  printed("%.*f", c.decimals, c.value))
            << c.value << " to " << c.decimals;
    }
}

TEST_F(OutputWriterFormTest, EveryByteAsTwoHexDigits) {
    std::vector<std::uint8_t> all(256);
    std::string expected;
    for (unsigned byte = 0; byte < 256; ++byte) {
        all[byte] = static_cast<std::uint8_t>(byte);
        expected += printed("%02x", byte);
    }
    EXPECT_EQ(written([&](OutputWriter& out) { out.hex_bytes(all); }), expected);
    EXPECT_EQ(written([](OutputWriter& out) { out.hex_byte(0xa5).hex_byte(0x0f); }), "a50f");
}

TEST_F(OutputWriterFormTest, FieldsPadToTheirWidthInBytes) {
    struct Case {
        std::string_view text;
        std::size_t width;
    };
    // "\xd6\xd0" is one GB character: two bytes, two columns.
    const Case cases[] = {
        {"", 0}, {"", 3}, {"Mo", 2}, {"Mo", 5}, {"January", 2}, {"\xd6\xd0", 4}, {"\xd6\xd0\xce\xc4", 3}, {"a", 35},
    };
    for (const Case& c : cases) {
        const std::string text(c.text);
        const int width = static_cast<int>(c.width);
        EXPECT_EQ(written([&](OutputWriter& out) { out.field(c.text, FieldWidth{c.width}, Align::left); }),
                  printed("%-*s", width, text.c_str()))
            << "'" << text << "' left in " << width;
        EXPECT_EQ(written([&](OutputWriter& out) { out.field(c.text, FieldWidth{c.width}, Align::right); }),
                  printed("%*s", width, text.c_str()))
            << "'" << text << "' right in " << width;
    }
}

}  // namespace
}  // namespace moonleaf
