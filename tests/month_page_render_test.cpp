// What a month page looks like once Ghostscript has printed it: May 2000,
// rendered at 100 dots per inch. Positions are page dots, the origin (300, 100)
// of the month page included.
#include <gtest/gtest.h>

#include <cstring>

#include "devices/drawing_device.h"
#include "glyphs/phrases.h"
#include "layouts/month_page.h"
#include "postscript_capture.h"
#include "support/ghostscript.h"

namespace moonleaf {
namespace {

using testing::DotBox;
using testing::PageOrientation;
using testing::PixelCounts;

class MonthPageRenderTest : public testing::PostScriptOutputTest {
protected:
    void SetUp() override {
        if (!testing::ghostscript_available()) GTEST_SKIP() << "no Ghostscript";
        settings.month = 5;
        device().begin_document({"May 2000"});
        print_month_page(device(), page(), {month_days(2000, 5, DayNotes{})});
        device().end_document();
        rendered_ = testing::render_postscript(output());
        ASSERT_TRUE(rendered_.run.clean()) << rendered_.run.messages;
        ASSERT_EQ(rendered_.pages.size(), 1u);
    }

    PixelCounts count(DotBox box) const { return rendered_.pages[0].count(box, PageOrientation::landscape); }

private:
    testing::RenderedDocument rendered_;
};

// 4 May 2000 (row 0, column 4) begins the fourth lunar month: its name stands
// at the Chinese text position of the cell, and nothing to the right of it.
TEST_F(MonthPageRenderTest, GlyphsOfTheLunarMonthName) {
    const int glyphs = static_cast<int>(std::strlen(reinterpret_cast<const char*>(lunar_month_names[4])));
    ASSERT_EQ(glyphs, 2);
    const PixelCounts name = count({2113, 2041, 24 * glyphs, 24});
    EXPECT_GT(name.dark, name.total / 10);
    const PixelCounts beside = count({2113 + 24 * glyphs + 12, 2041, 150, 24});
    EXPECT_EQ(beside.dark, 0);
    EXPECT_GT(beside.total, 0);
}

// Row 0, column 0 holds no day: light grey all over, no ink inside the lines.
TEST_F(MonthPageRenderTest, EmptyCellIsGrey) {
    const PixelCounts cell = count({300 + 12, 1765 + 12, 416 - 24, 333 - 24});
    EXPECT_EQ(cell.dark, 0);
    EXPECT_GT(cell.light, cell.total * 95 / 100);
}

// The small calendar of April 2000 in row 5, column 5: its big cell is not
// shaded, its day cells carry digits without grey, its empty cells are grey.
TEST_F(MonthPageRenderTest, SmallCalendarCellsAreNotShaded) {
    const int x0 = 300 + 2085;
    const int y0 = 100 + 5;
    const PixelCounts above_grid = count({x0 + 5, y0 + 280, 90, 14});
    EXPECT_EQ(above_grid.dark + above_grid.light, 0);
    EXPECT_GT(above_grid.total, 0);

    // 12 April is a Wednesday: small row 2, column 3.
    const PixelCounts day_cell = count({x0 + 58 * 3 + 3, y0 + 46 * 3 + 3, 52, 40});
    EXPECT_EQ(day_cell.light, 0);
    EXPECT_GT(day_cell.dark, 0);

    // 1 April is a Saturday, so small row 0, column 0 is empty.
    const PixelCounts empty_cell = count({x0 + 3, y0 + 46 * 5 + 3, 52, 40});
    EXPECT_EQ(empty_cell.dark, 0);
    EXPECT_GT(empty_cell.light, empty_cell.total * 9 / 10);
}

// The grid's bottom line, two dots thick, runs under all seven columns;
// nothing but the signature is drawn below it.
TEST_F(MonthPageRenderTest, GridLines) {
    const PixelCounts bottom = count({300, 96, 7 * 416, 10});
    EXPECT_GT(bottom.dark, bottom.total / 5);
    // Below it only the signature, under the last column.
    const PixelCounts below = count({300, 60, 6 * 416, 30});
    EXPECT_EQ(below.dark, 0);
}

}  // namespace
}  // namespace moonleaf
