#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "base/output_writer.h"
#include "base/platform.h"
#include "driver/options.h"
#include "driver/run_pages.h"
#include "driver/run_settings.h"
#include "devices/bitmap_transform.h"
#include "devices/device_for_mode.h"
#include "devices/drawing_device.h"
#include "devices/pcl_device.h"
#include "glyphs/glyph_bitmaps.h"
#include "glyphs/glyph_table.h"
#include "pcl_reader.h"

namespace moonleaf {
namespace {

using testing::read_pcl;

std::string cursor(int x, int y) { return "\x1b*p" + std::to_string(x) + "X\x1b*p" + std::to_string(y) + "Y"; }

const std::string landscape_page_start = "\x1b" "E\x1b&l1O\x1b*t300R\x1b(0U\x1b(s1p10h12v0b4T";
const std::string portrait_page_start = "\x1b" "E\x1b*t300R\x1b(0U\x1b(s1p10h12v0b4T";

std::size_t count(const std::string& haystack, const std::string& needle) {
    std::size_t n = 0;
    for (std::size_t at = haystack.find(needle); at != std::string::npos; at = haystack.find(needle, at + 1)) ++n;
    return n;
}

// Drives the PCL device, writing into a temporary file that the test reads back.
class PclDeviceTest : public ::testing::Test {
protected:
    void SetUp() override {
        stream_ = std::tmpfile();
        ASSERT_NE(stream_, nullptr);
        writer_.emplace(fileno(stream_), platform());
    }

    void TearDown() override {
        device_.reset();
        writer_.reset();
        std::fclose(stream_);
    }

    // A device for a run of month pages (landscape) or of the two-pages-per-week
    // desk form (portrait), its document begun.
    PclDevice& start_run(bool landscape) {
        PageSetup page;
        page.landscape = landscape;
        device_.emplace(*writer_, page);
        device_->begin_document({});
        return *device_;
    }

    PclDevice& device() { return *device_; }
    OutputWriter& writer() { return *writer_; }

    // Everything written since the previous call.
    std::string take() {
        writer_->flush();
        std::fseek(stream_, 0, SEEK_END);
        const long end = std::ftell(stream_);
        std::string bytes(static_cast<std::size_t>(end - taken_), '\0');
        std::fseek(stream_, taken_, SEEK_SET);
        const std::size_t got = std::fread(bytes.data(), 1, bytes.size(), stream_);
        bytes.resize(got);
        taken_ = end;
        std::fseek(stream_, 0, SEEK_END);
        all_ += bytes;
        return bytes;
    }

    // Everything written so far.
    std::string all() {
        take();
        return all_;
    }

private:
    std::FILE* stream_ = nullptr;
    std::optional<OutputWriter> writer_;
    std::optional<PclDevice> device_;
    long taken_ = 0;
    std::string all_;
};

// The rows of a glyph's raster as the device writes them.
std::string raster_rows(const GlyphBitmap& bitmap) {
    std::string rows;
    for (std::size_t row = 0; row < 24; ++row)
        rows += "\x1b*b3W" + std::string(reinterpret_cast<const char*>(&bitmap[row * 3]), 3);
    return rows;
}

std::string glyph_raster(const GlyphBitmap& bitmap) { return "\x1b*r1A" + raster_rows(bitmap) + "\x1b*rB"; }

// The run's settings choose the page height and whether glyphs are turned:
// landscape runs measure from the paper's width and turn them.
TEST_F(PclDeviceTest, PageTopAndRotationFollowTheRunsPages) {
    const struct {
        DeskMode desk;
        std::int16_t month, paper_width, paper_length;
        int page_top;
        bool rotates;
    } cases[] = {
        {DeskMode::none, 5, 2475, 3507, 2325, true},        // month pages
        {DeskMode::week, 5, 2475, 3507, 2325, true},        // one page per week
        {DeskMode::odd_pages, 5, 2475, 3507, 3357, false},  // two pages per week
        {DeskMode::all_pages, 0, 2475, 3507, 3357, false},
        {DeskMode::even_pages, 13, 2475, 3507, 2325, true},  // the year page, whatever the desk mode
        {DeskMode::all_pages, 5, 2000, 3000, 2850, false},
        {DeskMode::none, 5, 2000, 3000, 1850, true},
    };
    for (const auto& c : cases) {
        RunSettings s;
        s.desk = c.desk;
        s.year_page = c.month == year_page_month;
        s.month = s.year_page ? 0 : c.month;
        s.sheet.width = c.paper_width;
        s.sheet.length = c.paper_length;
        const std::unique_ptr<DrawingDevice> made = make_drawing_device(DocumentKind::pcl, page_setup_of(s), writer());
        auto* pcl = dynamic_cast<PclDevice*>(made.get());
        ASSERT_NE(pcl, nullptr);
        pcl->begin_document({});
        EXPECT_EQ(pcl->page_top(), c.page_top) << "desk " << static_cast<int>(c.desk) << ", month " << c.month;
        take();
        // 一 turned stands as a vertical bar, so upright and turned differ.
        const std::uint8_t one[] = {glyph_number(U'一'), 0};
        pcl->show_glyphs(one);
        const GlyphBitmap& upright = glyph_bitmaps[one[0]];
        const GlyphBitmap drawn = c.rotates ? transform_bitmap(upright, quarter_turn_counterclockwise) : upright;
        EXPECT_TRUE(take().starts_with(glyph_raster(drawn))) << "desk " << static_cast<int>(c.desk) << ", month " << c.month;
        pcl->end_document();
        EXPECT_EQ(take(), "");  // the document itself has no header or trailer
    }
}

// Landscape runs draw every glyph turned, and leave the bitmaps as they are.
TEST_F(PclDeviceTest, LandscapeRunsTurnEveryGlyph) {
    const GlyphBitmap first = glyph_bitmaps[1];
    start_run(true);
    for (int g = 1; g <= glyph_count; ++g) {
        const std::uint8_t glyph[] = {static_cast<std::uint8_t>(g), 0};
        take();
        device().show_glyphs(glyph);
        const std::string raster = take();
        const GlyphBitmap turned = transform_bitmap(glyph_bitmaps[static_cast<std::size_t>(g)],
                                                    quarter_turn_counterclockwise);
        EXPECT_TRUE(raster.starts_with(glyph_raster(turned))) << "glyph " << g;
    }
    EXPECT_EQ(glyph_bitmaps[1], first);
}

TEST_F(PclDeviceTest, PositionsAreTurnedOverAgainstThePageTop) {
    enum Op { move, fill, shade };
    const struct {
        bool landscape;
        int origin_x, origin_y;
        Op op;
        int x, y, w, h;
        std::string bytes;
    } cases[] = {
        // A move places the cursor at the anchor of a glyph raster on the
        // square above and right of the point: its top-left corner, or its
        // top-right one when landscape pages turn the glyphs.
        {false, 220, 245, move, 0, 0, 0, 0, cursor(145, 3357 - 245 - 24)},
        {true, 220, 245, move, 0, 0, 0, 0, cursor(145 + 24, 2325 - 245 - 24)},
        // Left of or above the printable area: at its edge, as a sign would
        // make the move relative to the cursor.
        {false, 75, 150, move, -10, -25, 0, 0, cursor(0, 3357 - 125 - 24)},
        {false, 0, 0, fill, 0, 0, 100, 2, cursor(0, 3355) + "\x1b*c100A\x1b*c2B\x1b*c0P"},
        {false, 75, 3400, move, 5, 0, 0, 0, cursor(5, 0)},
        {true, 300, 100, fill, 0, 666, 2912, 2, cursor(225, 2325 - 766 - 2) + "\x1b*c2912A\x1b*c2B\x1b*c0P"},
        {true, 300, 100, shade, 416, 333, 416, 333,
         "\x1b*c10G" + cursor(641, 2325 - 433 - 333) + "\x1b*c416A\x1b*c333B\x1b*c2P"},
    };
    for (const auto& c : cases) {
        start_run(c.landscape);
        take();
        device().set_origin(c.origin_x, c.origin_y);
        switch (c.op) {
            case move: device().move_to(c.x, c.y); break;
            case fill: device().fill_box(c.x, c.y, c.w, c.h); break;
            case shade: device().shade_box(c.x, c.y, c.w, c.h); break;
        }
        EXPECT_EQ(take(), c.bytes) << "op " << c.op << " at " << c.x << "," << c.y;
        if (c.op == move) {
            EXPECT_EQ(device().state().current_x, c.x);  // kept without the origin
            EXPECT_EQ(device().state().current_y, c.y);
        }
    }
}

TEST_F(PclDeviceTest, PagesResetThePrinterAndEjectAtTheEnd) {
    start_run(true);
    device().draw_text(0, 0, {8, FontWeight::bold}, "");  // selects 8-point bold
    device().move_to(10, 20);
    take();
    device().begin_page(Orientation::landscape);
    EXPECT_EQ(take(), landscape_page_start);
    EXPECT_EQ(device().state().selected_font_size, 12);
    EXPECT_EQ(device().state().selected_font_weight, FontWeight::regular);
    EXPECT_EQ(device().state().current_x, 10);  // the current point survives the page start
    EXPECT_EQ(device().state().current_y, 20);
    device().end_page();
    EXPECT_EQ(take(), "\x1b&l1H");
    device().begin_page(Orientation::portrait);
    EXPECT_EQ(take(), portrait_page_start);
}

// Glyphs whose rows hold both 0 and ESC bytes, which must go out raw.
std::vector<std::uint8_t> glyphs_with_escape_bytes() {
    std::vector<std::uint8_t> found;
    for (int g = 1; g <= glyph_count && found.size() < 3; ++g) {
        const GlyphBitmap& bitmap = glyph_bitmaps[static_cast<std::size_t>(g)];
        if (std::find(bitmap.begin(), bitmap.end(), 0x1b) != bitmap.end() &&
            std::find(bitmap.begin(), bitmap.end(), 0x00) != bitmap.end())
            found.push_back(static_cast<std::uint8_t>(g));
    }
    return found;
}

TEST_F(PclDeviceTest, GlyphsAreRastersOfTwentyFourRowsTwentySixDotsApart) {
    const std::vector<std::uint8_t> chosen = glyphs_with_escape_bytes();
    ASSERT_EQ(chosen.size(), 3u);
    const std::uint8_t phrase[] = {chosen[0], chosen[1], chosen[2], 0};
    const std::uint8_t one_more[] = {chosen[1], 0};

    start_run(false);
    device().begin_page(Orientation::portrait);
    device().move_to(100, 200);
    take();
    device().show_glyphs(phrase);
    EXPECT_EQ(device().state().current_x, 178);
    EXPECT_EQ(device().state().current_y, 200);

    const int x = 100 + 220 - 75, y = 3357 - (200 + 245) - 24;  // the top-left corner of the square
    std::string expected;
    for (int i = 0; i < 3; ++i)
        expected += glyph_raster(glyph_bitmaps[phrase[i]]) + cursor(x + 26 * (i + 1), y);
    EXPECT_EQ(take(), expected);

    device().show_glyphs(one_more);  // continues the line
    device().end_page();
    const auto doc = read_pcl(all());
    ASSERT_TRUE(doc.ok()) << doc.error;
    ASSERT_EQ(doc.page_count(), 1u);
    const auto& rasters = doc.pages[0].rasters;
    ASSERT_EQ(rasters.size(), 4u);
    const std::uint8_t glyph_of[] = {phrase[0], phrase[1], phrase[2], one_more[0]};
    for (std::size_t i = 0; i < 4; ++i) {
        EXPECT_EQ(rasters[i].x, x + 26 * static_cast<int>(i));
        EXPECT_EQ(rasters[i].y, y);
        const auto& bitmap = glyph_bitmaps[glyph_of[i]];
        EXPECT_EQ(rasters[i].rows, std::vector<std::uint8_t>(bitmap.begin(), bitmap.end())) << "raster " << i;
    }
}

TEST_F(PclDeviceTest, SelectsAFontOnlyWhenItChanges) {
    start_run(true);
    device().begin_page(Orientation::landscape);
    take();
    device().draw_text(10, 20, {8}, "a");
    EXPECT_EQ(take(), "\x1b(s8v0b4T" + cursor(10 + 220 - 75, 2325 - 265) + "a");
    device().draw_text(30, 40, {8, FontWeight::regular, true}, "b");  // outline has no effect
    EXPECT_EQ(take(), cursor(30 + 220 - 75, 2325 - 285) + "b");
    EXPECT_EQ(device().state().current_x, 30);
    EXPECT_EQ(device().state().current_y, 40);
    device().draw_text(30, 40, {8, FontWeight::bold}, "c");
    EXPECT_EQ(count(take(), "\x1b(s8v3b4T"), 1u);

    device().begin_page(Orientation::landscape);
    take();
    device().draw_text(0, 0, {12}, "d");
    EXPECT_EQ(count(take(), "\x1b(s"), 0u);  // the page starts in 12-point medium
    device().end_page();

    const auto doc = read_pcl(all());
    ASSERT_TRUE(doc.ok()) << doc.error;
    ASSERT_EQ(doc.page_count(), 2u);
    ASSERT_EQ(doc.pages[0].texts.size(), 3u);
    EXPECT_EQ(doc.pages[0].font_selections, 2);
    EXPECT_EQ(doc.pages[0].texts[2].weight, 3);
    EXPECT_EQ(doc.pages[1].texts[0].size, 12);
    EXPECT_EQ(doc.pages[1].font_selections, 0);
}

TEST_F(PclDeviceTest, ControlBytesInTextsPrintAsBlanks) {
    std::string text = "Meet\x1b" "E at 9";
    for (int byte = 1; byte < 0x20; ++byte) text += static_cast<char>(byte);
    text += "\x7f" "caf~\x85\x9b";
    std::string printed = "Meet E at 9" + std::string(31 + 1, ' ') + "caf~  ";

    start_run(true);
    device().begin_page(Orientation::landscape);
    take();
    device().draw_text(0, 0, {12}, text.c_str());
    EXPECT_EQ(take(), cursor(145, 2080) + printed);
    device().end_page();

    const auto doc = read_pcl(all());
    ASSERT_TRUE(doc.ok()) << doc.error;
    ASSERT_EQ(doc.page_count(), 1u);  // the note's ESC E started no page
    ASSERT_EQ(doc.pages[0].texts.size(), 1u);
    EXPECT_EQ(doc.pages[0].texts[0].text, printed);
}

TEST_F(PclDeviceTest, Latin1TextsPrintInTheLatin1SymbolSet) {
    start_run(true);
    device().begin_page(Orientation::landscape);
    take();
    device().draw_text(0, 0, {12}, "Jos\xe9");
    EXPECT_EQ(take(), cursor(145, 2080) + "\x1b(0NJos\xe9\x1b(0U");
    device().draw_text(0, 0, {12}, "Plain");
    EXPECT_EQ(take(), cursor(145, 2080) + "Plain");
    device().end_page();

    const auto doc = read_pcl(all());
    ASSERT_TRUE(doc.ok()) << doc.error;
    ASSERT_EQ(doc.pages[0].texts.size(), 2u);
    EXPECT_EQ(doc.pages[0].texts[0].text, "Jos\xe9");
    EXPECT_TRUE(doc.pages[0].texts[0].latin1);
    EXPECT_FALSE(doc.pages[0].texts[1].latin1);
}

TEST_F(PclDeviceTest, AWholePageReadsBackWhereItWasDrawn) {
    const std::uint8_t phrase[] = {glyph_number(U'露'), 0};
    const GlyphBitmap& bitmap = glyph_bitmaps[phrase[0]];

    start_run(false);
    device().set_origin(pcl_left_offset, 0);
    device().begin_page(Orientation::portrait);
    device().shade_box(0, 100, 50, 50);
    device().fill_box(0, 0, 100, 2);
    device().fill_box(0, 100, 1, 50);  // over the shading
    device().draw_text(300, 400, {25, FontWeight::bold, true}, "17");
    device().move_to(500, 600);
    device().show_glyphs(phrase);
    device().end_page();
    device().end_document();

    const auto doc = read_pcl(all());
    ASSERT_TRUE(doc.ok()) << doc.error;
    ASSERT_EQ(doc.page_count(), 1u);
    const auto& page = doc.pages[0];
    EXPECT_FALSE(page.landscape);
    EXPECT_TRUE(page.ejected);
    EXPECT_EQ(page.off_page_dots, 0);

    // The 2-dot line at the lower-left corner of the printable area.
    EXPECT_TRUE(page.ink(0, 3355) && page.ink(0, 3356) && page.ink(99, 3356));
    EXPECT_FALSE(page.ink(0, 3354) || page.ink(0, 3357) || page.ink(100, 3355));
    // The shaded square above it, with the hairline on its left edge.
    using testing::PclDot;
    EXPECT_EQ(page.dot(49, 3207), PclDot::shaded);  // top-right dot
    EXPECT_EQ(page.dot(49, 3256), PclDot::shaded);  // bottom-right dot
    EXPECT_EQ(page.dot(50, 3207), PclDot::blank);
    EXPECT_EQ(page.dot(49, 3206), PclDot::blank);
    EXPECT_EQ(page.dot(49, 3257), PclDot::blank);
    EXPECT_EQ(page.dot(0, 3237), PclDot::black);
    EXPECT_EQ(page.dot(1, 3237), PclDot::shaded);

    ASSERT_EQ(page.texts.size(), 1u);
    EXPECT_EQ(page.texts[0].x, 300);
    EXPECT_EQ(page.texts[0].y, 2957);
    EXPECT_EQ(page.texts[0].size, 25);
    EXPECT_EQ(page.texts[0].text, "17");

    // Portrait rasters stand upright on the square whose lower-left corner is
    // the point moved to, (500, 2757), and clear of everything else drawn.
    int wrong = 0, ink = 0;
    for (int row = -1; row <= 24; ++row)
        for (int column = -1; column <= 24; ++column) {
            const bool inside = row >= 0 && row < 24 && column >= 0 && column < 24;
            const bool want =
                inside && ((bitmap[static_cast<std::size_t>(row * 3 + column / 8)] >> (7 - column % 8)) & 1) != 0;
            ink += want ? 1 : 0;
            wrong += page.ink(500 + column, 2757 - 24 + row) != want ? 1 : 0;
        }
    EXPECT_GT(ink, 100);
    EXPECT_EQ(wrong, 0);
}

}  // namespace
}  // namespace moonleaf
