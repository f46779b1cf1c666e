/*
 * Checks transform_bitmap on square one-bit images, mostly by comparing whole results with
 * expected bitmaps and, for the full table of types, pixel by pixel. A deterministic pseudo-random
 * image serves as the source wherever a symmetrical one could hide a wrong turn. Tests that depend
 * on the side pass a generic lambda to for_each_side, which runs it for 8, 24 and 48, while the
 * others fix the side at 24. A last check runs in the compiler, so a wrong result there stops the
 * build.
 */
#include <gtest/gtest.h>

#include <array>
#include <cstdint>
#include <functional>
#include <utility>
#include <vector>

#include "devices/bitmap_transform.h"

namespace moonleaf {
namespace {

// Rows follow each other without padding, eight pixels to a byte, so N = 24 takes 72 bytes.
template <int N>
using Bitmap = std::array<std::uint8_t, static_cast<std::size_t>(N * N / 8)>;

template <int N>
bool pixel(const Bitmap<N>& b, int row, int column) {
    // The leftmost pixel is the highest bit of its byte. With N = 24, row 1, column 3 is bit 27:
    // byte 3, shifted right by 4.
    const int bit = row * N + column;
    return (b[static_cast<std::size_t>(bit / 8)] >> (7 - bit % 8)) & 1;
}

template <int N>
void set_pixel(Bitmap<N>& b, int row, int column) {
    const int bit = row * N + column;
    // ORs the pixel in, so those already set stay; callers start from a zeroed bitmap.
    b[static_cast<std::size_t>(bit / 8)] |= static_cast<std::uint8_t>(0x80 >> (bit % 8));
}

// An irregular bitmap: no symmetry survives any of the transforms.
template <int N>
Bitmap<N> scrambled() {
    Bitmap<N> b{};
    // The side enters the seed, so each size gets its own pattern, the same on every run.
    std::uint32_t state = 12345u + static_cast<std::uint32_t>(N);
    for (auto& byte : b) {
        state = state * 1103515245u + 12345u;
        // Takes bits 16 to 23, because the low bits of such a generator repeat after very few
        // steps.
        byte = static_cast<std::uint8_t>(state >> 16);
    }
    return b;
}

// Runs check<N>() for each side the transforms are used or meant for.
template <typename Check>
void for_each_side(Check check) {
    // The side is an explicit template argument that no parameter could supply, hence the
    // spelled-out operator call.
    check.template operator()<8>();
    check.template operator()<24>();
    check.template operator()<48>();
}

TEST(TransformBitmap, EveryTypeMovesEachPixelAsTabulated) {
    using Mapping = std::function<std::pair<int, int>(int n, int i, int j)>;
    // Types 8 and -1 lie outside 0 to 7 and must leave the image as it is.
    const struct {
        int type;
        Mapping to;  // source (i, j) -> output (row, column)
    } cases[] = {
        {0, [](int, int i, int j) { return std::pair{i, j}; }},
        {1, [](int n, int i, int j) { return std::pair{n - 1 - j, i}; }},
        {2, [](int n, int i, int j) { return std::pair{n - 1 - i, n - 1 - j}; }},
        {3, [](int n, int i, int j) { return std::pair{j, n - 1 - i}; }},
        {4, [](int n, int i, int j) { return std::pair{i, n - 1 - j}; }},
        {5, [](int, int i, int j) { return std::pair{j, i}; }},
        {6, [](int n, int i, int j) { return std::pair{n - 1 - i, j}; }},
        {7, [](int n, int i, int j) { return std::pair{n - 1 - j, n - 1 - i}; }},
        {8, [](int, int i, int j) { return std::pair{i, j}; }},
        {-1, [](int, int i, int j) { return std::pair{i, j}; }},
    };
    for_each_side([&]<int N>() {
        const Bitmap<N> source = scrambled<N>();
        for (const auto& c : cases) {
            const Bitmap<N> out = transform_bitmap(source, c.type);
            // Mismatches are counted, so a wrong type gives one message instead of up to 2304 for
            // side 48.
            int wrong = 0;
            for (int i = 0; i < N; ++i)
                for (int j = 0; j < N; ++j) {
                    // Each mapping reaches every output position exactly once, so going through
                    // the source pixels checks the whole output too.
                    const auto [r, k] = c.to(N, i, j);
                    if (pixel<N>(out, r, k) != pixel<N>(source, i, j)) ++wrong;
                }
            EXPECT_EQ(wrong, 0) << "type " << c.type << ", n " << N;
        }
    });
}

TEST(TransformBitmap, TurnsAndMirrorsUndoThemselves) {
    // Type 1 sends (i, j) to (n-1-j, i), and type 3 brings that back to (i, j).
    const struct {
        std::vector<int> types;
    } cases[] = {{{1, 1, 1, 1}}, {{1, 3}}, {{3, 1}}, {{2, 2}}, {{5, 5}}, {{7, 7}}, {{4, 4}}, {{6, 6}}};
    for_each_side([&]<int N>() {
        const Bitmap<N> source = scrambled<N>();
        for (const auto& c : cases) {
            Bitmap<N> b = source;
            for (int type : c.types) b = transform_bitmap(b, type);
            EXPECT_EQ(b, source) << "n " << N << ", first type " << c.types.front() << ", " << c.types.size()
                                 << " steps";
        }
    });
}

TEST(TransformBitmap, TopLeftPixelGoesToTheTabulatedCorner) {
    constexpr int n = 24;
    Bitmap<n> corner{};
    set_pixel<n>(corner, 0, 0);
    // Type 5 swaps row and column, so the corner at (0, 0) stays put.
    const struct {
        int type, row, column;
    } cases[] = {{1, n - 1, 0}, {3, 0, n - 1}, {7, n - 1, n - 1}, {2, n - 1, n - 1}, {5, 0, 0}};
    for (const auto& c : cases) {
        Bitmap<n> expected{};
        set_pixel<n>(expected, c.row, c.column);
        EXPECT_EQ(transform_bitmap(corner, c.type), expected) << "type " << c.type;
    }
}

TEST(TransformBitmap, BlankStaysBlankAndFullStaysFull) {
    constexpr int n = 24;
    const Bitmap<n> blank{};
    Bitmap<n> full;
    full.fill(0xff);
    for (int type = -1; type <= 8; ++type) {
        EXPECT_EQ(transform_bitmap(full, type), full) << "type " << type;
        EXPECT_EQ(transform_bitmap(blank, type), blank) << "type " << type;
    }
}

// Each result is a value of its own: a second transform changes neither the
// source nor the first result.
TEST(TransformBitmap, ResultsAreValuesAndTheSourceIsKept) {
    constexpr int n = 24;
    const Bitmap<n> source = scrambled<n>();
    const Bitmap<n> copy = source;
    const Bitmap<n> first = transform_bitmap(source, quarter_turn_counterclockwise);
    const Bitmap<n> first_copy = first;
    const Bitmap<n> second = transform_bitmap(source, quarter_turn_clockwise);
    EXPECT_EQ(source, copy);
    EXPECT_EQ(first, first_copy);
    EXPECT_NE(second, first);
}

// The turned glyph tables are built at compile time.
constexpr Bitmap<8> top_row = {0xff, 0, 0, 0, 0, 0, 0, 0};
// The top row becomes the left column, which is the highest bit of each of the eight bytes.
static_assert(transform_bitmap(top_row, quarter_turn_counterclockwise) ==
              Bitmap<8>{0x80, 0x80, 0x80, 0x80, 0x80, 0x80, 0x80, 0x80});

}  // namespace
}  // namespace moonleaf
