#include <gtest/gtest.h>

#include <cstdio>
#include <string>

#include "base/run_settings.h"
#include "devices/bitmap_transform.h"
#include "devices/drawing_device.h"
#include "devices/pcl_device.h"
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

// Drives the PCL operations through the device table, writing into a
// temporary file that the test reads back.
class PclDevice : public ::testing::Test {
protected:
    void SetUp() override {
        reset_run_settings();
        reset_drawing_device();
        drawing = DrawingState{};
        saved_glyphs_ = glyph_table;
        stream_ = std::tmpfile();
        ASSERT_NE(stream_, nullptr);
        settings.output_stream = stream_;
        settings.output_mode = OutputMode::pcl;
        settings.year = 2000;
        settings.month = 5;
    }

    void TearDown() override {
        std::fclose(stream_);
        glyph_table = saved_glyphs_;
        reset_run_settings();
        reset_drawing_device();
        drawing = DrawingState{};
    }

    // Installs the device for a run of month pages (landscape) or of the
    // two-pages-per-week desk form (portrait) and begins the document.
    void start_run(bool landscape) {
        settings.desk = landscape ? DeskMode::none : DeskMode::all_pages;
        install_pcl_device();
        device.begin_document();
    }

    // Everything written since the previous call.
    std::string take() {
        std::fflush(stream_);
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

    std::FILE* stream_ = nullptr;
    long taken_ = 0;
    std::string all_;
    std::array<GlyphRecord, glyph_count + 2> saved_glyphs_;
};

TEST_F(PclDevice, InstallsNineOperationsAndTheRotationForLandscapeRuns) {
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
        reset_drawing_device();
        settings.desk = c.desk;
        settings.month = c.month;
        settings.paper_width = c.paper_width;
        settings.paper_length = c.paper_length;
        install_pcl_device();
        EXPECT_TRUE(device.move_to && device.fill_box && device.shade_box && device.show_glyphs && device.draw_text &&
                    device.begin_document && device.end_document && device.begin_page && device.end_page);
        EXPECT_EQ(device.prepare_glyphs, c.rotates ? &rotate_all_glyphs : nullptr) << "desk " << static_cast<int>(c.desk);
        device.begin_document();
        EXPECT_EQ(pcl_page_top, c.page_top) << "desk " << static_cast<int>(c.desk) << ", month " << c.month;
    }
    device.end_document();
    EXPECT_EQ(all(), "");  // the document itself has no header or trailer
}

TEST_F(PclDevice, PositionsAreTurnedOverAgainstThePageTop) {
    enum Op { move, fill, shade };
    const struct {
        bool landscape;
        int origin_x, origin_y;
        Op op;
        int x, y, w, h;
        std::string bytes;
    } cases[] = {
        {false, 220, 245, move, 0, 0, 0, 0, cursor(145, 3357 - 245)},
        {true, 220, 245, move, 0, 0, 0, 0, cursor(145, 2325 - 245)},
        {false, 75, 150, move, -10, -25, 0, 0, cursor(-10, 3357 - 125)},
        {false, 0, 0, fill, 0, 0, 100, 2, cursor(-75, 3355) + "\x1b*c100A\x1b*c2B\x1b*c0P"},
        {true, 300, 100, fill, 0, 666, 2912, 2, cursor(225, 2325 - 766 - 2) + "\x1b*c2912A\x1b*c2B\x1b*c0P"},
        {true, 300, 100, shade, 416, 333, 416, 333,
         "\x1b*c10G" + cursor(641, 2325 - 433 - 333) + "\x1b*c416A\x1b*c333B\x1b*c2P"},
    };
    for (const auto& c : cases) {
        start_run(c.landscape);
        take();
        set_origin(c.origin_x, c.origin_y);
        switch (c.op) {
            case move: device.move_to(c.x, c.y); break;
            case fill: device.fill_box(c.x, c.y, c.w, c.h); break;
            case shade: device.shade_box(c.x, c.y, c.w, c.h); break;
        }
        EXPECT_EQ(take(), c.bytes) << "op " << c.op << " at " << c.x << "," << c.y;
        if (c.op == move) {
            EXPECT_EQ(drawing.current_x, c.x);  // kept without the origin
            EXPECT_EQ(drawing.current_y, c.y);
        }
    }
}

TEST_F(PclDevice, PagesResetThePrinterAndEjectAtTheEnd) {
    start_run(true);
    drawing.selected_font_size = 8;
    drawing.selected_font_weight = font_bold;
    device.move_to(10, 20);
    take();
    device.begin_page(Orientation::landscape);
    EXPECT_EQ(take(), landscape_page_start);
    EXPECT_EQ(drawing.selected_font_size, 12);
    EXPECT_EQ(drawing.selected_font_weight, font_regular);
    EXPECT_EQ(drawing.current_x, 10);  // the current point survives the page start
    EXPECT_EQ(drawing.current_y, 20);
    device.end_page();
    EXPECT_EQ(take(), "\x1b&l1H");
    device.begin_page(Orientation::portrait);
    EXPECT_EQ(take(), portrait_page_start);
}

TEST_F(PclDevice, GlyphsAreRastersOfTwentyFourRowsTwentySixDotsApart) {
    // Rows hold 0 and ESC bytes, which must go out raw.
    for (std::size_t g = 1; g <= 3; ++g)
        for (std::size_t row = 0; row < 24; ++row) {
            glyph_table[g].bitmap[row * 3] = 0x1b;
            glyph_table[g].bitmap[row * 3 + 1] = 0x00;
            glyph_table[g].bitmap[row * 3 + 2] = static_cast<std::uint8_t>(row * 10 + g);
        }
    const std::uint8_t phrase[] = {1, 2, 3, 0};
    const std::uint8_t one_more[] = {2, 0};

    start_run(false);
    device.begin_page(Orientation::portrait);
    device.move_to(100, 200);
    take();
    device.show_glyphs(phrase);
    EXPECT_EQ(drawing.current_x, 178);
    EXPECT_EQ(drawing.current_y, 200);

    const int x = 100 + 220 - 75, y = 3357 - (200 + 245);
    std::string expected;
    for (std::size_t g = 1; g <= 3; ++g) {
        expected += "\x1b*r1A";
        for (std::size_t row = 0; row < 24; ++row)
            expected += "\x1b*b3W" + std::string(reinterpret_cast<const char*>(&glyph_table[g].bitmap[row * 3]), 3);
        expected += "\x1b*rB" + cursor(x + 26 * static_cast<int>(g), y);
    }
    EXPECT_EQ(take(), expected);

    device.show_glyphs(one_more);  // continues the line
    device.end_page();
    const auto doc = read_pcl(all());
    ASSERT_TRUE(doc.ok()) << doc.error;
    ASSERT_EQ(doc.page_count(), 1u);
    const auto& rasters = doc.pages[0].rasters;
    ASSERT_EQ(rasters.size(), 4u);
    const std::size_t glyph_of[] = {1, 2, 3, 2};
    for (std::size_t i = 0; i < 4; ++i) {
        EXPECT_EQ(rasters[i].x, x + 26 * static_cast<int>(i));
        EXPECT_EQ(rasters[i].y, y);
        const auto& bitmap = glyph_table[glyph_of[i]].bitmap;
        EXPECT_EQ(rasters[i].rows, std::vector<std::uint8_t>(bitmap.begin(), bitmap.end())) << "raster " << i;
    }
}

TEST_F(PclDevice, SelectsAFontOnlyWhenItChanges) {
    start_run(true);
    device.begin_page(Orientation::landscape);
    take();
    device.draw_text(10, 20, 8, font_regular, 0, "a");
    EXPECT_EQ(take(), "\x1b(s8v0b4T" + cursor(10 + 220 - 75, 2325 - 265) + "a");
    device.draw_text(30, 40, 8, font_regular, 1, "b");  // outline has no effect
    EXPECT_EQ(take(), cursor(30 + 220 - 75, 2325 - 285) + "b");
    EXPECT_EQ(drawing.current_x, 30);
    EXPECT_EQ(drawing.current_y, 40);
    device.draw_text(30, 40, 8, font_bold, 0, "c");
    EXPECT_EQ(count(take(), "\x1b(s8v3b4T"), 1u);

    device.begin_page(Orientation::landscape);
    take();
    device.draw_text(0, 0, 12, font_regular, 0, "d");
    EXPECT_EQ(count(take(), "\x1b(s"), 0u);  // the page starts in 12-point medium
    device.end_page();

    const auto doc = read_pcl(all());
    ASSERT_TRUE(doc.ok()) << doc.error;
    ASSERT_EQ(doc.page_count(), 2u);
    ASSERT_EQ(doc.pages[0].texts.size(), 3u);
    EXPECT_EQ(doc.pages[0].font_selections, 2);
    EXPECT_EQ(doc.pages[0].texts[2].weight, 3);
    EXPECT_EQ(doc.pages[1].texts[0].size, 12);
    EXPECT_EQ(doc.pages[1].font_selections, 0);
}

TEST_F(PclDevice, ControlBytesInTextsPrintAsBlanks) {
    std::string text = "Meet\x1b" "E at 9";
    for (int byte = 1; byte < 0x20; ++byte) text += static_cast<char>(byte);
    text += "\x7f" "caf\xe9~";
    std::string printed = "Meet E at 9" + std::string(31 + 1, ' ') + "caf\xe9~";

    start_run(true);
    device.begin_page(Orientation::landscape);
    take();
    device.draw_text(0, 0, 12, font_regular, 0, text.c_str());
    EXPECT_EQ(take(), cursor(145, 2080) + printed);
    device.end_page();

    const auto doc = read_pcl(all());
    ASSERT_TRUE(doc.ok()) << doc.error;
    ASSERT_EQ(doc.page_count(), 1u);  // the note's ESC E started no page
    ASSERT_EQ(doc.pages[0].texts.size(), 1u);
    EXPECT_EQ(doc.pages[0].texts[0].text, printed);
}

TEST_F(PclDevice, AWholePageReadsBackWhereItWasDrawn) {
    const std::uint8_t phrase[] = {1, 0};
    glyph_table[1].bitmap.fill(0);
    glyph_table[1].bitmap[0] = 0x80;  // the glyph's top-left pixel

    start_run(false);
    set_origin(0, 0);
    device.begin_page(Orientation::portrait);
    device.shade_box(0, 100, 50, 50);
    device.fill_box(0, 0, 100, 2);
    device.fill_box(0, 100, 1, 50);  // over the shading
    device.draw_text(300, 400, 25, font_bold, 1, "17");
    device.move_to(500, 600);
    device.show_glyphs(phrase);
    device.end_page();
    device.end_document();

    const auto doc = read_pcl(all());
    ASSERT_TRUE(doc.ok()) << doc.error;
    ASSERT_EQ(doc.page_count(), 1u);
    const auto& page = doc.pages[0];
    EXPECT_FALSE(page.landscape);
    EXPECT_TRUE(page.ejected);
    EXPECT_EQ(page.off_page_dots, 0);

    // The 2-dot line at the page's lower-left corner.
    EXPECT_TRUE(page.ink(-75, 3355) && page.ink(-75, 3356) && page.ink(24, 3356));
    EXPECT_FALSE(page.ink(-75, 3354) || page.ink(-75, 3357) || page.ink(25, 3355));
    // The shaded square above it, with the hairline on its left edge.
    using testing::PclDot;
    EXPECT_EQ(page.dot(-26, 3207), PclDot::shaded);  // top-right dot
    EXPECT_EQ(page.dot(-26, 3256), PclDot::shaded);  // bottom-right dot
    EXPECT_EQ(page.dot(-25, 3207), PclDot::blank);
    EXPECT_EQ(page.dot(-26, 3206), PclDot::blank);
    EXPECT_EQ(page.dot(-26, 3257), PclDot::blank);
    EXPECT_EQ(page.dot(-75, 3237), PclDot::black);
    EXPECT_EQ(page.dot(-74, 3237), PclDot::shaded);

    ASSERT_EQ(page.texts.size(), 1u);
    EXPECT_EQ(page.texts[0].x, 225);
    EXPECT_EQ(page.texts[0].y, 2957);
    EXPECT_EQ(page.texts[0].size, 25);
    EXPECT_EQ(page.texts[0].text, "17");

    // Portrait rasters stand with their top-left corner at the cursor.
    EXPECT_TRUE(page.ink(425, 2757));
    EXPECT_FALSE(page.ink(424, 2757) || page.ink(426, 2757) || page.ink(425, 2758));
}

}  // namespace
}  // namespace moonleaf
