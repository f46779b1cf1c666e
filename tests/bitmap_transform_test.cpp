#include <gtest/gtest.h>

#include <cstdint>
#include <functional>
#include <utility>
#include <vector>

#include "devices/bitmap_transform.h"
#include "glyphs/glyph_table.h"

namespace moonleaf {
namespace {

using Bitmap = std::vector<std::uint8_t>;

bool pixel(const Bitmap& b, int n, int row, int column) {
    const int bit = row * n + column;
    return (b[static_cast<std::size_t>(bit / 8)] >> (7 - bit % 8)) & 1;
}

void set_pixel(Bitmap& b, int n, int row, int column) {
    const int bit = row * n + column;
    b[static_cast<std::size_t>(bit / 8)] |= static_cast<std::uint8_t>(0x80 >> (bit % 8));
}

Bitmap transformed(const Bitmap& source, int n, int type) {
    const std::uint8_t* result = transform_bitmap(source.data(), n, type);
    return Bitmap(result, result + source.size());
}

// An irregular bitmap: no symmetry survives any of the transforms.
Bitmap scrambled(int n) {
    Bitmap b(static_cast<std::size_t>(n * n / 8));
    std::uint32_t state = 12345u + static_cast<std::uint32_t>(n);
    for (auto& byte : b) {
        state = state * 1103515245u + 12345u;
        byte = static_cast<std::uint8_t>(state >> 16);
    }
    return b;
}

constexpr int sides[] = {8, 24, 48};

TEST(TransformBitmap, EveryTypeMovesEachPixelAsTabulated) {
    using Mapping = std::function<std::pair<int, int>(int n, int i, int j)>;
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
    for (int n : sides) {
        const Bitmap source = scrambled(n);
        for (const auto& c : cases) {
            const Bitmap out = transformed(source, n, c.type);
            int wrong = 0;
            for (int i = 0; i < n; ++i)
                for (int j = 0; j < n; ++j) {
                    const auto [r, k] = c.to(n, i, j);
                    if (pixel(out, n, r, k) != pixel(source, n, i, j)) ++wrong;
                }
            EXPECT_EQ(wrong, 0) << "type " << c.type << ", n " << n;
        }
    }
}

TEST(TransformBitmap, TurnsAndMirrorsUndoThemselves) {
    const struct {
        std::vector<int> types;
    } cases[] = {{{1, 1, 1, 1}}, {{1, 3}}, {{3, 1}}, {{2, 2}}, {{5, 5}}, {{7, 7}}, {{4, 4}}, {{6, 6}}};
    for (int n : sides) {
        const Bitmap source = scrambled(n);
        for (const auto& c : cases) {
            Bitmap b = source;
            for (int type : c.types) b = transformed(b, n, type);
            EXPECT_EQ(b, source) << "n " << n << ", first type " << c.types.front() << ", " << c.types.size() << " steps";
        }
    }
}

TEST(TransformBitmap, TopLeftPixelGoesToTheTabulatedCorner) {
    constexpr int n = 24;
    Bitmap corner(n * n / 8);
    set_pixel(corner, n, 0, 0);
    const struct {
        int type, row, column;
    } cases[] = {{1, n - 1, 0}, {3, 0, n - 1}, {7, n - 1, n - 1}, {2, n - 1, n - 1}, {5, 0, 0}};
    for (const auto& c : cases) {
        Bitmap expected(n * n / 8);
        set_pixel(expected, n, c.row, c.column);
        EXPECT_EQ(transformed(corner, n, c.type), expected) << "type " << c.type;
    }
}

TEST(TransformBitmap, BlankStaysBlankAfterAnInkedResult) {
    constexpr int n = 24;
    const Bitmap blank(n * n / 8);
    const Bitmap full(n * n / 8, 0xff);
    for (int type = -1; type <= 8; ++type) {
        EXPECT_EQ(transformed(full, n, type), full) << "type " << type;
        EXPECT_EQ(transformed(blank, n, type), blank) << "type " << type;
    }
}

TEST(TransformBitmap, SourceKeptAndOneScratchOverwritten) {
    constexpr int n = 24;
    const Bitmap source = scrambled(n);
    const Bitmap copy = source;
    const std::uint8_t* first = transform_bitmap(source.data(), n, 1);
    const Bitmap first_result(first, first + source.size());
    const std::uint8_t* second = transform_bitmap(source.data(), n, 3);
    EXPECT_EQ(first, second);
    EXPECT_EQ(source, copy);
    EXPECT_NE(Bitmap(second, second + source.size()), first_result);
}

class RotateAllGlyphs : public ::testing::Test {
protected:
    void SetUp() override { saved_ = glyph_table; }
    void TearDown() override { glyph_table = saved_; }
    std::array<GlyphRecord, glyph_count + 2> saved_;
};

TEST_F(RotateAllGlyphs, TurnsEachGlyphUpToTheEndRecord) {
    // Glyphs 1 to 3, then an end record, then a record that must be left alone.
    for (std::size_t g = 1; g <= 5; ++g) {
        glyph_table[g].gb_code = {static_cast<std::uint8_t>(g == 4 ? 0 : 0xb0), 0xa1};
        const Bitmap bits = scrambled(24);
        for (std::size_t b = 0; b < glyph_bitmap_bytes; ++b)
            glyph_table[g].bitmap[b] = static_cast<std::uint8_t>(bits[b] ^ (g * 17));
    }
    const auto before = glyph_table;
    rotate_all_glyphs();
    for (std::size_t g = 1; g <= 5; ++g) {
        const Bitmap original(before[g].bitmap.begin(), before[g].bitmap.end());
        const Bitmap now(glyph_table[g].bitmap.begin(), glyph_table[g].bitmap.end());
        EXPECT_EQ(now, g <= 3 ? transformed(original, 24, 1) : original) << "glyph " << g;
        EXPECT_EQ(glyph_table[g].gb_code, before[g].gb_code);
    }
}

}  // namespace
}  // namespace moonleaf
