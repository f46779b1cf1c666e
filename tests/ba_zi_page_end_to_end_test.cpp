// The hour-pillar table of -8 in the page modes: the last page of the
// document, read back by Ghostscript, ps2pdf and the PCL reader.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <regex>
#include <string>
#include <vector>

#include "devices/bitmap_transform.h"
#include "glyphs/glyph_bitmaps.h"
#include "glyphs/glyph_table.h"
#include "glyphs/phrases.h"
#include "pcl_reader.h"
#include "support/ghostscript.h"
#include "support/run_program.h"

namespace moonleaf {
namespace {

using testing::run_moonleaf;

// The hour pillars of the twelve periods, 23-01 first, as stem letters A..J
// and branch letters a..l: Jia and Ji days, Yi and Geng days, and so on.
constexpr const char* pillar_rows[5] = {
    "AaBbCcDdEeFfGgHhIiJjAkBl", "CaDbEcFdGeHfIgJhAiBjCkDl", "EaFbGcHdIeJfAgBhCiDjEkFl",
    "GaHbIcJdAeBfCgDhEiFjGkHl", "IaJbAcBdCeDfEgFhGiHjIkJl",
};
constexpr const char* hour_ranges[12] = {"23-01", "01-03", "03-05", "05-07", "07-09", "09-11",
                                         "11-13", "13-15", "15-17", "17-19", "19-21", "21-23"};
constexpr const char* stem_readings[10] = {"Jia", "Yi", "Bing", "Ding", "Wu", "Ji", "Geng", "Xin", "Ren", "Gui"};

int stem_glyph(int stem) { return stem_names[static_cast<std::size_t>(stem)][0]; }
int branch_glyph(int branch) { return branch_names[static_cast<std::size_t>(branch)][0]; }

// What a cell of the table shows, in glyph numbers: row 0 is the heads (no
// glyphs), row 1 + s the day stem s; column 0 the day's stem and 日, column
// 1 + i the pillar of period i.
std::vector<int> expected_glyphs(int row, int column) {
    if (row == 0) return {};
    const int stem = row - 1;
    if (column == 0) return {stem_glyph(stem), lunar_day_names[0][0]};
    const char* pillar = pillar_rows[stem % 5] + 2 * (column - 1);
    return {stem_glyph(pillar[0] - 'A'), branch_glyph(pillar[1] - 'a')};
}

// The ruled lines of the table, found among a page's boxes: its column and
// row edges in ascending order, each with its thickness.
struct Edge {
    int at;
    int thickness;
};
struct Grid {
    std::vector<Edge> columns;
    std::vector<Edge> rows;
};

struct Box {
    int x, y, w, h;
};

Grid grid_of(const std::vector<Box>& boxes) {
    Grid grid;
    for (const Box& b : boxes) {
        if (b.w <= 2 && b.h >= 1000) grid.columns.push_back({b.x, b.w});
        if (b.h <= 2 && b.w >= 2000) grid.rows.push_back({b.y, b.h});
    }
    const auto by_position = [](const Edge& a, const Edge& b) { return a.at < b.at; };
    std::sort(grid.columns.begin(), grid.columns.end(), by_position);
    std::sort(grid.rows.begin(), grid.rows.end(), by_position);
    return grid;
}

// The cell between two edges that holds v, or -1 when v is on a line or outside.
int band(const std::vector<Edge>& edges, int v) {
    for (std::size_t i = 0; i + 1 < edges.size(); ++i)
        if (v >= edges[i].at + edges[i].thickness && v < edges[i + 1].at) return static_cast<int>(i);
    return -1;
}

bool within(const std::vector<Edge>& edges, int v) {
    return !edges.empty() && v >= edges.front().at && v < edges.back().at + edges.back().thickness;
}

constexpr int table_columns = 13;
constexpr int table_rows = 11;

// The runs' calendar kinds, each with and without -8: month pages (one and
// twelve), the year page, week pages and portrait desk pages.
const std::vector<std::vector<std::string>> calendar_runs = {
    {"-y", "2000", "-m", "5"},
    {"-y", "2033", "-m", "0"},
    {"-y", "2000", "-m", "13"},
    {"-d", "0", "-y", "2000", "-m", "2"},
    {"-d", "1", "-y", "2000", "-m", "2"},
};

std::vector<std::string> with(std::vector<std::string> arguments, std::vector<std::string> more) {
    arguments.insert(arguments.begin(), more.begin(), more.end());
    return arguments;
}

std::string joined(const std::vector<std::string>& arguments) {
    std::string s;
    for (const std::string& a : arguments) s += a + " ";
    return s;
}

int count_of(const std::string& text, const std::string& word) {
    int n = 0;
    for (std::size_t at = text.find(word); at != std::string::npos; at = text.find(word, at + 1)) ++n;
    return n;
}

// The page is added before the trailer: the calendar's pages keep their bytes,
// the trailer counts one page more, and the end-of-job byte is the last byte.
TEST(BaZiPage, PostScriptDocumentGainsThePageBeforeItsEnd) {
    for (const auto& run : calendar_runs) {
        SCOPED_TRACE(joined(run));
        const auto plain = run_moonleaf(with(run, {"-p"}));
        const auto bazi = run_moonleaf(with(run, {"-p", "-8"}));
        ASSERT_EQ(plain.status, 0) << plain.err;
        ASSERT_EQ(bazi.status, 0) << bazi.err;
        EXPECT_EQ(bazi.err, "");
        const int pages = count_of(plain.out, "%%Page: ");
        ASSERT_GT(pages, 0);
        EXPECT_EQ(count_of(bazi.out, "%%Page: "), pages + 1);
        const std::size_t trailer = plain.out.rfind("%%Trailer\n");
        ASSERT_NE(trailer, std::string::npos);
        EXPECT_EQ(bazi.out.compare(0, trailer, plain.out, 0, trailer), 0) << "the calendar pages changed";
        const std::string end = "restore showpage\n%%Trailer\n%%Pages: " + std::to_string(pages + 1) + "\n\x04";
        EXPECT_TRUE(bazi.out.ends_with(end)) << "the document does not end with its trailer and end of job";
        if (testing::ghostscript_available()) {
            const auto gs = testing::interpret_postscript(bazi.out);
            EXPECT_TRUE(gs.clean()) << gs.messages;
            EXPECT_EQ(gs.pages, pages + 1);
        }
    }
}

TEST(BaZiPage, Ps2pdfMakesAPdfWithOnePageMore) {
    if (!testing::ps2pdf_available()) GTEST_SKIP() << "no ps2pdf";
    for (const auto& run : {calendar_runs[0], calendar_runs[4]}) {
        SCOPED_TRACE(joined(run));
        const auto plain = testing::convert_to_pdf(run_moonleaf(with(run, {"-p"})).out);
        const auto bazi = testing::convert_to_pdf(run_moonleaf(with(run, {"-p", "-8"})).out);
        ASSERT_EQ(plain.status, 0) << plain.messages;
        EXPECT_EQ(bazi.status, 0) << bazi.messages;
        ASSERT_GT(plain.pages, 0) << plain.messages;
        EXPECT_EQ(bazi.pages, plain.pages + 1) << bazi.messages;
    }
}

// The page's Latin texts as Ghostscript reads them: the hours of every
// period and the readings of the stems, which no calendar page has.
TEST(BaZiPage, GhostscriptReadsTheHoursAndReadings) {
    if (!testing::ghostscript_available()) GTEST_SKIP() << "no Ghostscript";
    const auto bazi = testing::extract_postscript_text(run_moonleaf({"-p", "-8", "-y", "2000", "-m", "5"}).out);
    const auto plain = testing::extract_postscript_text(run_moonleaf({"-p", "-y", "2000", "-m", "5"}).out);
    ASSERT_TRUE(bazi.run.clean()) << bazi.run.messages;
    ASSERT_TRUE(plain.run.clean()) << plain.run.messages;
    EXPECT_NE(bazi.text.find("Hour Pillars"), std::string::npos);
    for (const char* hours : hour_ranges) {
        EXPECT_NE(bazi.text.find(hours), std::string::npos) << hours;
        EXPECT_EQ(plain.text.find(hours), std::string::npos) << hours;
    }
    for (const char* reading : {"Bing", "Ding", "Geng", "Gui"}) EXPECT_NE(bazi.text.find(reading), std::string::npos);
    // Which evening the Zi column's first hour falls on.
    EXPECT_NE(bazi.text.find("23-01 is the Zi hour from 23:00 the evening before the day"), std::string::npos);
}

// The last page of a PostScript document: its line boxes ("x y w h L") and
// its glyph calls ("x y m z.. z.. "), which a long line may break anywhere
// between two words.
struct PostScriptPage {
    std::vector<Box> boxes;
    struct Glyphs {
        int x, y;
        std::vector<int> glyphs;
    };
    std::vector<Glyphs> shown;
};

PostScriptPage last_page_of(const std::string& document) {
    const std::string page = document.substr(document.rfind("%%Page: "));
    PostScriptPage result;
    static const std::regex box(R"((-?\d+) (-?\d+) (\d+) (\d+) L\n)");
    for (std::sregex_iterator m(page.begin(), page.end(), box), end; m != end; ++m)
        result.boxes.push_back({std::stoi((*m)[1]), std::stoi((*m)[2]), std::stoi((*m)[3]), std::stoi((*m)[4])});
    static const std::regex shown(R"((-?\d+) (-?\d+) m \n?((?:z[0-9a-f]{2} \n?)+))");
    static const std::regex call(R"(z([0-9a-f]{2}))");
    for (std::sregex_iterator m(page.begin(), page.end(), shown), end; m != end; ++m) {
        PostScriptPage::Glyphs g{std::stoi((*m)[1]), std::stoi((*m)[2]), {}};
        const std::string calls = (*m)[3];
        for (std::sregex_iterator c(calls.begin(), calls.end(), call); c != end; ++c)
            g.glyphs.push_back(std::stoi((*c)[1], nullptr, 16));
        result.shown.push_back(g);
    }
    return result;
}

// Each cell shows its glyphs, given at a point inside the cell; and the
// rendered cells of the pillars carry ink in their middle and nowhere else.
TEST(BaZiPage, PostScriptCellsHoldTheirPillars) {
    const auto result = run_moonleaf({"-p", "-8", "-y", "2000", "-m", "5"});
    ASSERT_EQ(result.status, 0) << result.err;
    const PostScriptPage page = last_page_of(result.out);
    const Grid grid = grid_of(page.boxes);
    ASSERT_EQ(grid.columns.size(), table_columns + 1u);
    ASSERT_EQ(grid.rows.size(), table_rows + 1u);

    int cells = 0;
    for (const auto& g : page.shown) {
        const int column = band(grid.columns, g.x + 12);
        const int band_up = band(grid.rows, g.y + 12);
        if (!within(grid.rows, g.y + 12)) continue;  // the legend under the table
        ASSERT_GE(column, 0) << "glyphs at " << g.x << ", " << g.y << " on a line";
        ASSERT_GE(band_up, 0) << "glyphs at " << g.x << ", " << g.y << " on a line";
        const int row = table_rows - 1 - band_up;
        EXPECT_EQ(g.glyphs, expected_glyphs(row, column)) << "row " << row << ", column " << column;
        ++cells;
    }
    EXPECT_EQ(cells, 10 * 13);

    if (!testing::ghostscript_available()) return;
    const auto rendered = testing::render_postscript(result.out, 100);
    ASSERT_TRUE(rendered.run.clean()) << rendered.run.messages;
    ASSERT_EQ(rendered.pages.size(), 2u);
    const auto landscape = testing::PageOrientation::landscape;
    const testing::GrayPage& picture = rendered.pages[1];
    for (int row = 1; row < table_rows; ++row) {
        const int band_up = table_rows - 1 - row;
        const int bottom = grid.rows[static_cast<std::size_t>(band_up)].at + 2;
        const int top = grid.rows[static_cast<std::size_t>(band_up) + 1].at;
        for (int column = 1; column < table_columns; ++column) {
            const int left = grid.columns[static_cast<std::size_t>(column)].at + 2;
            const int right = grid.columns[static_cast<std::size_t>(column) + 1].at;
            const int cx = (left + right) / 2, cy = (bottom + top) / 2;
            // The pair of glyphs is 48 by 24 dots; a pixel is 3 dots.
            const auto middle = picture.count({cx - 40, cy - 25, 80, 50}, landscape);
            const auto inside = picture.count({left + 8, bottom + 8, right - left - 16, top - bottom - 16}, landscape);
            EXPECT_GT(middle.dark, 5) << "row " << row << ", column " << column;
            EXPECT_EQ(inside.dark, middle.dark) << "ink off the middle in row " << row << ", column " << column;
        }
    }
}

using Bitmap = std::vector<std::uint8_t>;

Bitmap bitmap_of(int glyph, bool landscape) {
    const GlyphBitmap& b = glyph_bitmaps[static_cast<std::size_t>(glyph)];
    const GlyphBitmap t = landscape ? transform_bitmap(b, quarter_turn_counterclockwise) : b;
    return Bitmap(t.begin(), t.end());
}

// The PCL stream gains one page after the calendar's; on it every glyph raster
// stands in its cell with the cell's glyphs in order, the hours head their
// columns and the readings their rows, and every text is plain ASCII.
TEST(BaZiPage, PclPageHoldsTheTable) {
    for (const auto& run : {calendar_runs[0], calendar_runs[4]}) {
        SCOPED_TRACE(joined(run));
        const auto plain = run_moonleaf(with(run, {"-l"}));
        const auto bazi = run_moonleaf(with(run, {"-l", "-8"}));
        ASSERT_EQ(bazi.status, 0) << bazi.err;
        EXPECT_EQ(bazi.err, "");
        ASSERT_TRUE(bazi.out.starts_with(plain.out)) << "the calendar pages changed";
        EXPECT_TRUE(bazi.out.substr(plain.out.size()).starts_with("\033E"));
        EXPECT_TRUE(bazi.out.ends_with("\x1b&l1H"));

        const testing::PclDocument before = testing::read_pcl(plain.out, {.paint = false});
        const testing::PclDocument doc = testing::read_pcl(bazi.out);
        ASSERT_TRUE(doc.ok()) << doc.error;
        ASSERT_EQ(doc.page_count(), before.page_count() + 1);
        const testing::PclPage& page = doc.pages.back();
        EXPECT_EQ(page.landscape, before.pages.back().landscape);
        EXPECT_TRUE(page.ejected);
        EXPECT_EQ(page.off_page_dots, 0);

        std::vector<Box> boxes;
        for (const auto& b : page.boxes) boxes.push_back({b.x, b.y, b.width, b.height});
        const Grid grid = grid_of(boxes);
        ASSERT_EQ(grid.columns.size(), table_columns + 1u);
        ASSERT_EQ(grid.rows.size(), table_rows + 1u);

        // Rows run downwards in PCL: band 0 is the heads.
        std::vector<std::vector<Bitmap>> shown(table_rows * table_columns);
        int legend = 0;
        for (const auto& raster : page.rasters) {
            ASSERT_EQ(raster.row_count(), 24);
            // A turned raster has its top-right corner at the cursor.
            const int cx = page.landscape ? raster.x - 12 : raster.x + 12;
            const int row = band(grid.rows, raster.y + 12), column = band(grid.columns, cx);
            if (!within(grid.rows, raster.y + 12)) {
                ++legend;
                continue;
            }
            ASSERT_GE(row, 0) << "raster at " << raster.x << ", " << raster.y << " on a line";
            ASSERT_GE(column, 0) << "raster at " << raster.x << ", " << raster.y << " on a line";
            shown[static_cast<std::size_t>(row * table_columns + column)].push_back(raster.rows);
        }
        EXPECT_EQ(legend, 10 + 12);  // each stem and branch once
        for (int row = 0; row < table_rows; ++row)
            for (int column = 0; column < table_columns; ++column) {
                std::vector<Bitmap> expected;
                for (int glyph : expected_glyphs(row, column)) expected.push_back(bitmap_of(glyph, page.landscape));
                EXPECT_EQ(shown[static_cast<std::size_t>(row * table_columns + column)], expected)
                    << "row " << row << ", column " << column;
            }

        int hours = 0, readings = 0;
        for (const auto& text : page.texts) {
            EXPECT_FALSE(text.latin1) << text.text;
            for (char c : text.text) EXPECT_TRUE(c >= 0x20 && c < 0x7f) << text.text;
            const int row = band(grid.rows, text.y), column = band(grid.columns, text.x);
            for (int i = 0; i < 12; ++i)
                if (text.text == hour_ranges[i]) {
                    ++hours;
                    EXPECT_EQ(row, 0) << text.text;
                    EXPECT_EQ(column, i + 1) << text.text;
                }
            for (int s = 0; s < 10; ++s)
                if (text.text == stem_readings[s] && column == 0) {
                    ++readings;
                    EXPECT_EQ(row, s + 1) << text.text;
                }
        }
        EXPECT_EQ(hours, 12);
        EXPECT_EQ(readings, 10);
    }
}

}  // namespace
}  // namespace moonleaf
