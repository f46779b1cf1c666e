// Whole PCL runs of the built program, read back byte for byte.
#include <gtest/gtest.h>

#include <set>
#include <string>
#include <vector>

#include "devices/bitmap_transform.h"
#include "glyphs/glyph_bitmaps.h"
#include "glyphs/glyph_table.h"
#include "glyphs/phrases.h"
#include "pcl_reader.h"
#include "support/ghostscript.h"
#include "support/glyph_calls.h"
#include "support/run_program.h"

namespace moonleaf {
namespace {

using testing::PclDocument;
using testing::PclPage;
using testing::read_pcl;
using testing::run_moonleaf;

using Bitmap = std::vector<std::uint8_t>;

Bitmap built_in_bitmap(int glyph) {
    const auto& b = glyph_bitmaps[static_cast<std::size_t>(glyph)];
    return Bitmap(b.begin(), b.end());
}

Bitmap turned(int glyph) {
    const GlyphBitmap t =
        transform_bitmap(glyph_bitmaps[static_cast<std::size_t>(glyph)], quarter_turn_counterclockwise);
    return Bitmap(t.begin(), t.end());
}

// Bitmaps as set keys: the bytes as a string.
std::string key(const Bitmap& b) { return std::string(b.begin(), b.end()); }

bool glyph_pixel(const Bitmap& b, int row, int column) {
    return (b[static_cast<std::size_t>(row * 3 + column / 8)] >> (7 - column % 8)) & 1;
}

TEST(PclPages, EveryRunIsValidPclWithGlyphsTurnedExactlyOnLandscapePages) {
    std::set<std::string> upright, rotated;
    for (int g = 1; g <= glyph_count; ++g) {
        upright.insert(key(built_in_bitmap(g)));
        rotated.insert(key(turned(g)));
    }
    const struct {
        std::vector<std::string> arguments;
        bool landscape;
    } cases[] = {
        {{"-l", "-y", "2000", "-m", "5"}, true},         // a month page
        {{"-l", "-d", "0", "-y", "2000", "-m", "5"}, true},   // week pages
        {{"-l", "-d", "1", "-y", "2000", "-m", "5"}, false},  // Thursday to Sunday pages
        {{"-l", "-d", "3", "-y", "2000", "-m", "5"}, false},  // both pages of each week
        {{"-l", "-d", "2", "-y", "2000", "-m", "13"}, true},  // the year page, whatever the desk mode
    };
    for (const auto& c : cases) {
        const std::string run = c.arguments[1] + " " + c.arguments[2] + " -m " + c.arguments.back();
        const auto result = run_moonleaf(c.arguments);
        ASSERT_EQ(result.status, 0) << run << ": " << result.err;
        const PclDocument doc = read_pcl(result.out, {.paint = false});
        ASSERT_TRUE(doc.ok()) << run << ": " << doc.error;
        ASSERT_GE(doc.page_count(), 1u) << run;
        int rasters = 0, turned_glyphs = 0, upright_glyphs = 0;
        for (const PclPage& page : doc.pages) {
            EXPECT_EQ(page.landscape, c.landscape) << run;
            EXPECT_TRUE(page.ejected) << run;
            for (const auto& raster : page.rasters) {
                ++rasters;
                EXPECT_EQ(raster.row_count(), 24) << run;
                turned_glyphs += rotated.count(key(raster.rows)) > 0 ? 1 : 0;
                upright_glyphs += upright.count(key(raster.rows)) > 0 ? 1 : 0;
            }
        }
        EXPECT_GT(rasters, 0) << run;
        EXPECT_EQ(c.landscape ? turned_glyphs : upright_glyphs, rasters) << run;
        EXPECT_LT(c.landscape ? upright_glyphs : turned_glyphs, rasters) << run;  // some glyph is not symmetric
        EXPECT_TRUE(result.out.ends_with("\x1b&l1H")) << run;
    }
}

// The name of the fourth lunar month stands in the cell of 4 May 2000. On the
// PCL page its glyphs must fill the squares the PostScript page gives them, up
// to a dot, the second one 26 dots on instead of one glyph size.
TEST(PclPages, MonthPageGlyphsLandInTheirPostScriptSquares) {
    const GlyphString name = lunar_month_names[4];
    ASSERT_NE(name[0], 0);
    const std::string calls = testing::glyph_calls(name);
    const auto postscript = run_moonleaf({"-p", "-y", "2000", "-m", "5"});
    ASSERT_EQ(postscript.status, 0) << postscript.err;
    // "x y m " before the calls.
    const std::string& ps = postscript.out;
    const std::size_t move = ps.find(" m " + calls);
    ASSERT_NE(move, std::string::npos) << "no " << calls << "in the PostScript page";
    const std::size_t y_start = ps.find_last_of(" \n", move - 1) + 1;
    const std::size_t x_start = ps.find_last_of(" \n", y_start - 2) + 1;
    const int ps_x = std::stoi(ps.substr(x_start, y_start - 1 - x_start));
    const int ps_y = std::stoi(ps.substr(y_start, move - y_start));

    const auto pcl = run_moonleaf({"-l", "-y", "2000", "-m", "5"});
    ASSERT_EQ(pcl.status, 0) << pcl.err;
    const PclDocument doc = read_pcl(pcl.out);
    ASSERT_TRUE(doc.ok()) << doc.error;
    ASSERT_EQ(doc.page_count(), 1u);
    const PclPage& page = doc.pages[0];

    // PostScript squares have their lower-left corner at (ps_x + 24 q, ps_y), y up.
    const int pcl_page_top = 2475 - 150;
    int q = 0;
    for (GlyphString g = name; *g != 0; ++g, ++q) {
        const Bitmap bitmap = built_in_bitmap(*g);
        ASSERT_NE(bitmap, Bitmap(72, 0)) << "glyph " << int(*g) << " is blank";
        const int left = ps_x - 75 + 26 * q, top = pcl_page_top - (ps_y + 24);
        bool found = false;
        for (int dy = -1; dy <= 1 && !found; ++dy)
            for (int dx = -1; dx <= 1 && !found; ++dx) {
                bool same = true;
                for (int i = 0; i < 24 && same; ++i)
                    for (int j = 0; j < 24 && same; ++j)
                        same = page.ink(left + j + dx, top + i + dy) == glyph_pixel(bitmap, i, j);
                found = same;
            }
        EXPECT_TRUE(found) << "glyph " << q << " of the name is not upright in its square at PCL (" << left << ", "
                           << top << ")";
    }
}

// The built-in glyphs at the page's glyph size: each raster N rows of N
// dots, drawn where and as the PostScript page draws the same glyph, which
// Ghostscript renders at the printer's 300 dpi. The PCL glyphs of one run of
// text stand N + 2 dots apart, the PostScript ones N, so a glyph q places
// along its run is compared 2q dots further on.
TEST(PclPages, BuiltInGlyphsAreDrawnAtThePagesGlyphSize) {
    if (!testing::ghostscript_available()) GTEST_SKIP() << "no Ghostscript";
    const struct {
        const char* keys;
        std::vector<std::string> form;
        int side;
        bool landscape;
    } cases[] = {
        {"Paper: A4\n", {"-m", "9"}, 24, true},
        {"Paper: A4\nStyle: wall\n", {"-m", "9"}, 48, true},  // 4 mm
        {"Paper: A3\nStyle: wall\n", {"-m", "9"}, 68, true},
        {"Paper: A4\nStyle: wall\nmc.cfs: 68\n", {"-m", "9"}, 68, true},
        {"Paper: A4\nmc.cfs: 48\n", {"-m", "9", "-d", "1"}, 48, false},  // the portrait desk pages
        {"Paper: A4\nmc.cfs: 68\n", {"-m", "9", "-d", "1"}, 68, false},
    };
    for (const auto& c : cases) {
        const std::string what = std::string(c.keys) + " at " + std::to_string(c.side);
        testing::RunOptions options;
        options.files["look.ini"] = c.keys;
        std::vector<std::string> arguments = {"-y", "2027", "-r", "look.ini"};
        arguments.insert(arguments.end(), c.form.begin(), c.form.end());
        arguments.insert(arguments.begin(), "-l");
        const auto pcl = run_moonleaf(arguments, options);
        arguments[0] = "-p";
        const auto postscript = run_moonleaf(arguments, options);
        ASSERT_EQ(pcl.status, 0) << what << ": " << pcl.err;
        ASSERT_EQ(postscript.status, 0) << what << ": " << postscript.err;
        const PclDocument doc = read_pcl(pcl.out);
        ASSERT_TRUE(doc.ok()) << what << ": " << doc.error;
        const auto rendered = testing::render_postscript(postscript.out, {.dpi = 300, .document_media = true});
        ASSERT_TRUE(rendered.run.clean()) << what << ": " << rendered.run.messages;
        ASSERT_EQ(rendered.pages.size(), doc.page_count()) << what;
        const int n = c.side;

        // The page's first page, whose glyphs are compared one by one.
        const PclPage& page = doc.pages[0];
        const testing::GrayPage& gray = rendered.pages[0];
        EXPECT_EQ(page.landscape, c.landscape) << what;
        // The ink of the PostScript page at a dot of the page's own
        // orientation, from its top-left corner; the landscape page stands
        // turned on the portrait sheet, its x running up the sheet.
        const auto ps_ink = [&](int x, int y) {
            const int column = c.landscape ? y : x, row = c.landscape ? gray.height - 1 - x : y;
            if (column < 0 || row < 0 || column >= gray.width || row >= gray.height) return false;
            return gray.at(column, row) < 128;
        };
        int compared = 0, previous_x = 0, previous_y = 0, q = 0;
        for (const auto& raster : page.rasters) {
            ASSERT_EQ(raster.row_count(), n) << what;
            ASSERT_EQ(raster.row_bytes, (n + 7) / 8) << what;
            // The glyph's box on the page: a turned raster hangs from its top-right corner.
            const int left = (c.landscape ? raster.x - n + 1 : raster.x) + page.left_offset;
            const int top = raster.y + 150;
            q = raster.y == previous_y && raster.x == previous_x + n + 2 ? q + 1 : 0;
            previous_x = raster.x;
            previous_y = raster.y;
            // The box holds the whole of the raster's ink.
            int ink = 0;
            for (int r = 0; r < n; ++r)
                for (int k = 0; k < raster.row_bytes * 8; ++k) {
                    const bool set = testing::raster_pixel(raster, r, k);
                    if (k >= n) {
                        EXPECT_FALSE(set) << what << ": dot " << k << " of a row";
                    }
                    ink += set ? 1 : 0;
                }
            if (ink == 0) continue;
            // The glyph's own dots, which other ink of the page cannot hide.
            const auto pcl_at = [&](int x, int y) {
                const int j = x - left, i = y - top;
                if (i < 0 || j < 0 || i >= n || j >= n) return false;
                return testing::raster_pixel(raster, c.landscape ? n - 1 - j : i, c.landscape ? i : j);
            };
            // The best match of the PostScript glyph within two dots. The two
            // fill a bitmap scaled by a fraction, or turned, alike but for the
            // dots on the edges of its pixels: a dot differs when the other
            // page has no dot of its ink within one dot of it.
            int fewest = n * n;
            for (int dy = -2; dy <= 2; ++dy)
                for (int dx = -2; dx <= 2; ++dx) {
                    const auto ps_at = [&](int x, int y) { return ps_ink(x - 2 * q + dx, y + dy); };
                    const auto near = [](const auto& at, int x, int y, bool value) {
                        for (int i = -1; i <= 1; ++i)
                            for (int j = -1; j <= 1; ++j)
                                if (at(x + j, y + i) == value) return true;
                        return false;
                    };
                    int differing = 0;
                    for (int i = 0; i < n; ++i)
                        for (int j = 0; j < n; ++j) {
                            const int x = left + j, y = top + i;
                            differing += !near(ps_at, x, y, pcl_at(x, y)) || !near(pcl_at, x, y, ps_at(x, y));
                        }
                    fewest = std::min(fewest, differing);
                }
            EXPECT_LE(fewest, n / 12) << what << ": the glyph at (" << raster.x << ", " << raster.y
                                     << ") differs from the PostScript one in " << fewest << " of its " << ink
                                     << " dots";
            ++compared;
        }
        EXPECT_GE(compared, 8) << what;  // a desk page's lunar texts, a month's many more
    }
}

// A day note reaches the printer as text: its control bytes must not become
// printer commands.
TEST(PclPages, ControlBytesOfADayNoteAreNotSentAsCommands) {
    testing::RunOptions options;
    options.files["moonleaf.ini"] = "05/04 Pay\x1b" "E\x1b&l0Orent\tnow\n";
    const auto result = run_moonleaf({"-l", "-y", "2000", "-m", "5"}, options);
    ASSERT_EQ(result.status, 0) << result.err;
    const PclDocument doc = read_pcl(result.out, {.paint = false});
    ASSERT_TRUE(doc.ok()) << doc.error;
    ASSERT_EQ(doc.page_count(), 1u);
    int notes = 0;
    for (const auto& text : doc.pages[0].texts) notes += text.text == "Pay E &l0Orent now" ? 1 : 0;
    EXPECT_EQ(notes, 1);
}


// Layout keys that move the pages left of or above the printable area: a
// position there is written as its edge, never with a sign (which would move
// from the cursor), so that every item starts on the sheet. At its largest a
// key that moves the page right sends the items past the right edge, where
// the printer drops them; they still start inside the margins.
TEST(PclPages, LayoutKeysNeverMakeASignedPosition) {
    const struct {
        const char* key;
        bool moves_right;
    } keys[] = {
        {"ml.mcx", true},   {"ml.mcy", false},  {"ml.ycx", true},   {"ml.ycy", false},
        {"ml.ycd", true},   {"ml.wc1x", true},  {"ml.wc1y", false}, {"ml.wc1d", true},
        {"ml.wc2x", true},  {"ml.wc2y", false}, {"ml.wc2d", true},
    };
    const std::vector<std::string> forms[] = {
        {"-m", "5"}, {"-m", "13"}, {"-m", "5", "-8"}, {"-m", "5", "-d", "0"}, {"-m", "5", "-d", "3"},
    };
    for (const auto& k : keys) {
        for (const int value : {0, 50, 32767}) {
            for (const auto& form : forms) {
                testing::RunOptions options;
                options.files["layout.ini"] = std::string(k.key) + ": " + std::to_string(value) + "\n";
                std::vector<std::string> arguments{"-l", "-y", "2000", "-r", "layout.ini"};
                arguments.insert(arguments.end(), form.begin(), form.end());
                const auto result = run_moonleaf(arguments, options);
                std::string what = std::string(k.key) + ": " + std::to_string(value);
                for (const auto& word : form) what += " " + word;
                ASSERT_EQ(result.status, 0) << what << "\n" << result.err;
                EXPECT_EQ(result.out.find("\x1b*p-"), std::string::npos) << what;
                EXPECT_EQ(result.out.find("\x1b*p+"), std::string::npos) << what;
                const PclDocument doc = read_pcl(result.out);
                ASSERT_TRUE(doc.ok()) << what << ": " << doc.error;
                for (const PclPage& page : doc.pages) {
                    if (!k.moves_right || value != 32767) {
                        EXPECT_EQ(page.off_page_dots, 0) << what;
                    }
                    const auto starts_inside = [&](int x, int y) {
                        EXPECT_GE(x, 0) << what;
                        EXPECT_GE(y, 0) << what;
                    };
                    for (const auto& t : page.texts) starts_inside(t.x, t.y);
                    for (const auto& b : page.boxes) starts_inside(b.x, b.y);
                    for (const auto& r : page.rasters) starts_inside(r.x, r.y);
                }
            }
        }
    }
}

}  // namespace
}  // namespace moonleaf
