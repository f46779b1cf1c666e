// The reader judges the other tests' PCL, so it is checked on its own: it must
// refuse what the device never writes and paint what it does where the printer
// would.
#include <gtest/gtest.h>

#include <string>

#include "pcl_reader.h"

namespace moonleaf::testing {
namespace {

const std::string page_start = "\x1b" "E\x1b*t300R\x1b(0U\x1b(s1p10h12v0b4T";
const std::string landscape_start = "\x1b" "E\x1b&l1O\x1b*t300R\x1b(0U\x1b(s1p10h12v0b4T";
const std::string at_10_20 = "\x1b*p10X\x1b*p20Y";
const std::string one_row = "\x1b*b3W" + std::string("\x1b\x00\xff", 3);
const std::string eject = "\x1b&l1H";

TEST(PclReader, RefusesWhatTheDeviceNeverWrites) {
    const struct {
        const char* fault;
        std::string bytes;
    } cases[] = {
        {"unknown command", page_start + "\x1b*p10Z"},
        {"portrait orientation command", "\x1b" "E\x1b&l0O"},
        {"75 dpi raster resolution", "\x1b" "E\x1b*t75R"},
        {"other typeface", page_start + "\x1b(s8v0b5T"},
        {"stroke weight 1", page_start + "\x1b(s8v1b4T"},
        {"decimal position", page_start + "\x1b*p1.5X"},
        {"combined sequence", page_start + "\x1b*p10x20Y"},
        {"rows of different widths", page_start + at_10_20 + "\x1b*r1A\x1b*b3Wabc\x1b*b4Wabcd\x1b*rB"},
        {"row of no bytes", page_start + at_10_20 + "\x1b*r1A\x1b*b0W\x1b*rB"},
        {"unfinished sequence", page_start + "\x1b*p1"},
        {"line feed", page_start + at_10_20 + "a\nb"},
        {"delete byte", page_start + at_10_20 + "a\x7f"},
        {"text before the first page", at_10_20 + "a"},
        {"box after the page was ejected", page_start + eject + at_10_20 + "\x1b*c1A\x1b*c1B\x1b*c0P"},
        {"box without a size", page_start + at_10_20 + "\x1b*c0P"},
        {"shaded box without a shading", page_start + at_10_20 + "\x1b*c1A\x1b*c1B\x1b*c2P"},
        {"box at an unknown position", page_start + "\x1b*p10X\x1b*c1A\x1b*c1B\x1b*c0P"},
        {"raster row outside a raster", page_start + one_row},
        {"raster at 75 dpi", "\x1b" "E" + at_10_20 + "\x1b*r1A" + one_row + "\x1b*rB"},
        {"raster row cut short", page_start + at_10_20 + "\x1b*r1A\x1b*b3W\x01\x02"},
        {"raster left open", page_start + at_10_20 + "\x1b*r1A" + one_row},
        {"text inside a raster", page_start + at_10_20 + "\x1b*r1A" + one_row + "a\x1b*rB"},
        {"move inside a raster", page_start + at_10_20 + "\x1b*r1A" + at_10_20 + "\x1b*rB"},
        {"raster without a move after the last", page_start + at_10_20 + "\x1b*r1A" + one_row + "\x1b*rB\x1b*r1A"},
        {"text without a move after a raster", page_start + at_10_20 + "\x1b*r1A" + one_row + "\x1b*rBa"},
        {"text before a font", "\x1b" "E" + at_10_20 + "a"},
        {"landscape after drawing", page_start + at_10_20 + "a\x1b&l1O"},
        // Text moves the cursor by a width not known here, and a signed
        // number moves it from where it is.
        {"box moved from an unknown place", page_start + at_10_20 + "a\x1b*p+5X\x1b*c1A\x1b*c1B\x1b*c0P"},
        {"page size of no sheet", "\x1b" "E\x1b&l99A"},
        {"page size after the orientation", "\x1b" "E\x1b&l1O\x1b&l26A"},
        {"page size after drawing", page_start + at_10_20 + "a\x1b&l26A"},
        {"CMY palette", page_start + "\x1b*r-3U"},
        {"foreground of another index", page_start + "\x1b*r3U\x1b*v2S"},
        {"text before a foreground", page_start + "\x1b*r3U" + at_10_20 + "a"},
        {"shaded box in red", page_start + "\x1b*r3U\x1b*v1S" + at_10_20 + "\x1b*c1A\x1b*c1B\x1b*c10G\x1b*c2P"},
        {"box before a foreground", page_start + "\x1b*r3U" + at_10_20 + "\x1b*c1A\x1b*c1B\x1b*c0P"},
        {"raster in red", page_start + "\x1b*r3U\x1b*v1S" + at_10_20 + "\x1b*r1A" + one_row + "\x1b*rB"},
        {"raster before black is chosen again", page_start + "\x1b*r1U" + at_10_20 + "\x1b*r1A" + one_row + "\x1b*rB"},
    };
    for (const auto& c : cases) {
        const auto doc = read_pcl(c.bytes);
        EXPECT_FALSE(doc.ok()) << c.fault;
        EXPECT_LT(doc.error_offset, c.bytes.size() + 1) << c.fault;
    }
    const std::string fine = page_start + at_10_20 + "a" + at_10_20 + "\x1b*r1A" + one_row + "\x1b*rB" + eject;
    EXPECT_TRUE(read_pcl(fine).ok()) << read_pcl(fine).error;
}

TEST(PclReader, SplitsPagesAndRecordsTextsWithCursorAndFont) {
    const std::string bytes = landscape_start + at_10_20 + "Sunday" + "\x1b(s8v3b4T\x1b*p5X" + "\x1b*p50Y\x1b*p-20Y" + "May" +
                              eject + page_start + eject + page_start + "\x1b*p7X\x1b*p9Y" + "x\xe9";
    const auto doc = read_pcl(bytes);
    ASSERT_TRUE(doc.ok()) << doc.error;
    ASSERT_EQ(doc.page_count(), 3u);
    EXPECT_TRUE(doc.pages[0].landscape);
    EXPECT_FALSE(doc.pages[1].landscape);
    EXPECT_TRUE(doc.pages[1].ejected);
    EXPECT_FALSE(doc.pages[2].ejected);
    EXPECT_EQ(doc.pages[0].font_selections, 1);

    const auto& texts = doc.pages[0].texts;
    ASSERT_EQ(texts.size(), 2u);
    EXPECT_EQ(texts[0].text, "Sunday");
    EXPECT_EQ(texts[0].x, 10);
    EXPECT_EQ(texts[0].y, 20);
    EXPECT_EQ(texts[0].size, 12);
    EXPECT_EQ(texts[0].weight, 0);
    EXPECT_EQ(texts[1].text, "May");
    EXPECT_EQ(texts[1].x, 5);
    EXPECT_EQ(texts[1].y, 30);
    EXPECT_EQ(texts[1].size, 8);
    EXPECT_EQ(texts[1].weight, 3);
    ASSERT_EQ(doc.pages[2].texts.size(), 1u);
    EXPECT_EQ(doc.pages[2].texts[0].text, "x\xe9");
}

// Index 1 is red in the palette of red, green and blue, black in the
// printer's own; a reset brings back black.
TEST(PclReader, TextsAndBoxesInTheRedPalette) {
    const std::string red = "\x1b*r3U\x1b*v1S", black = "\x1b*r1U\x1b*v1S";
    const std::string box = at_10_20 + "\x1b*c1A\x1b*c1B\x1b*c0P";
    const auto doc = read_pcl(page_start + at_10_20 + "a" + red + at_10_20 + "b" + box + black + at_10_20 + "c" + box +
                              red + eject + page_start + at_10_20 + "d");
    ASSERT_TRUE(doc.ok()) << doc.error;
    ASSERT_EQ(doc.pages.at(0).boxes.size(), 2u);
    EXPECT_TRUE(doc.pages[0].boxes[0].red);
    EXPECT_FALSE(doc.pages[0].boxes[1].red);
    ASSERT_EQ(doc.pages.at(0).texts.size(), 3u);
    EXPECT_FALSE(doc.pages[0].texts[0].red);
    EXPECT_TRUE(doc.pages[0].texts[1].red);
    EXPECT_FALSE(doc.pages[0].texts[2].red);
    EXPECT_FALSE(doc.pages.at(1).texts.at(0).red);
}

TEST(PclReader, PaintsBoxesAndRastersInPclCoordinates) {
    // Raster rows: only pixel 0 in row 0, only pixel 23 in row 1.
    const std::string raster = std::string("\x1b*r1A\x1b*b3W\x80\x00\x00", 13) +
                               std::string("\x1b*b3W\x00\x00\x01", 8) + "\x1b*rB";
    // No absolute position lies outside the margins; moves from the cursor
    // (a signed number) reach the sheet's corner and beyond.
    const std::string drawing = "\x1b*p0X\x1b*p0Y\x1b*p-75X\x1b*p-150Y\x1b*c3A\x1b*c2B\x1b*c10G\x1b*c2P"  // sheet corner, shaded
                                "\x1b*p0X\x1b*p0Y\x1b*p-75X\x1b*p-150Y\x1b*c1A\x1b*c1B\x1b*c0P"           // black over it
                                "\x1b*p5X\x1b*p0Y\x1b*p-85X\x1b*c10A\x1b*c1B\x1b*c0P"             // half off the sheet
                                "\x1b*p100X\x1b*p200Y" + raster;
    const auto doc = read_pcl(page_start + drawing + eject + landscape_start + drawing + eject);
    ASSERT_TRUE(doc.ok()) << doc.error;
    ASSERT_EQ(doc.page_count(), 2u);
    for (const auto& page : doc.pages) {
        EXPECT_EQ(page.width, page.landscape ? 3507 : 2475);
        EXPECT_EQ(page.height, page.landscape ? 2475 : 3507);
        EXPECT_EQ(page.dot(-75, -150), PclDot::black);
        EXPECT_EQ(page.dot(-74, -150), PclDot::shaded);
        EXPECT_EQ(page.dot(-73, -149), PclDot::shaded);
        EXPECT_EQ(page.dot(-72, -150), PclDot::blank);
        EXPECT_EQ(page.dot(-75, -148), PclDot::blank);
        EXPECT_EQ(page.off_page_dots, 5);
        EXPECT_TRUE(page.ink(-71, 0));
        ASSERT_EQ(page.rasters.size(), 1u);
        EXPECT_EQ(page.rasters[0].row_count(), 2);
        EXPECT_TRUE(raster_pixel(page.rasters[0], 1, 23));
    }
    // Portrait: rows run down the page from the cursor.
    const auto& portrait = doc.pages[0];
    EXPECT_TRUE(portrait.ink(100, 200));
    EXPECT_TRUE(portrait.ink(123, 201));
    // Landscape: the printer lays rows out across the sheet, so each row runs
    // down the page and the next row stands one dot to its left.
    const auto& landscape = doc.pages[1];
    EXPECT_TRUE(landscape.ink(100, 200));
    EXPECT_TRUE(landscape.ink(99, 223));
    EXPECT_FALSE(landscape.ink(123, 201));

    const auto unpainted = read_pcl(page_start + drawing, {.paint = false});
    ASSERT_TRUE(unpainted.ok());
    EXPECT_TRUE(unpainted.pages[0].dots.empty());
    EXPECT_EQ(unpainted.pages[0].boxes.size(), 3u);
}

}  // namespace
}  // namespace moonleaf::testing

namespace moonleaf::testing {
namespace {

// A page that names its sheet is painted on it, its logical page as far from
// the sheet's left edge as the printer puts it for that sheet and orientation.
TEST(PclReader, NamedSheetSetsTheSheetAndTheLeftEdgeOfTheLogicalPage) {
    const std::string corner = "\x1b*p0X\x1b*p0Y\x1b*c1A\x1b*c1B\x1b*c0P";
    const struct {
        const char* sheet;
        bool landscape;
        int width, height, left;
    } cases[] = {
        {"26", false, 2480, 3508, 71}, {"26", true, 3508, 2480, 59}, {"27", true, 4961, 3508, 59},
        {"2", false, 2550, 3300, 75},  {"2", true, 3300, 2550, 60},  {"3", true, 4200, 2550, 60},
    };
    for (const auto& c : cases) {
        const std::string start = std::string("\x1b" "E\x1b&l") + c.sheet + "A" + (c.landscape ? "\x1b&l1O" : "");
        const auto doc = read_pcl(start + "\x1b*t300R" + corner + eject);
        ASSERT_TRUE(doc.ok()) << doc.error;
        const PclPage& page = doc.pages.at(0);
        EXPECT_EQ(page.paper_code, std::stoi(c.sheet));
        EXPECT_EQ(page.width, c.width) << c.sheet;
        EXPECT_EQ(page.height, c.height) << c.sheet;
        EXPECT_EQ(page.left_offset, c.left) << c.sheet;
        EXPECT_EQ(page.dots[static_cast<std::size_t>(150 * c.width + c.left)], PclDot::black) << c.sheet;
        EXPECT_TRUE(page.ink(0, 0));
    }
}

}  // namespace
}  // namespace moonleaf::testing
