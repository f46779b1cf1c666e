// The year page from the built program, read back by Ghostscript and by the
// PCL reader.
#include <gtest/gtest.h>

#include <string>

#include "pcl_reader.h"
#include "support/ghostscript.h"
#include "support/run_program.h"

namespace moonleaf {
namespace {

using testing::run_moonleaf;

TEST(YearPageEndToEnd, GhostscriptShowsOnePage) {
    if (!testing::ghostscript_available()) GTEST_SKIP() << "no Ghostscript";
    for (const char* year : {"1841", "2001", "2006", "2060", "2100"}) {
        SCOPED_TRACE(year);
        const auto result = run_moonleaf({"-p", "-y", year, "-m", "13"});
        ASSERT_EQ(result.status, 0) << result.err;
        EXPECT_EQ(result.err, "");
        const auto gs = testing::interpret_postscript(result.out);
        EXPECT_TRUE(gs.clean()) << gs.messages;
        EXPECT_EQ(gs.pages, 1);
    }
}

TEST(YearPageEndToEnd, AnyMonthAboveTwelveIsTheYearPage) {
    const auto thirteen = run_moonleaf({"-p", "-y", "2001", "-m", "13"});
    const auto more = run_moonleaf({"-p", "-y", "2001", "-m", "99"});
    ASSERT_EQ(thirteen.status, 0);
    EXPECT_EQ(more.out, thirteen.out);
}

// The year number stands in large type over the top row of months; the corner
// of the bottom-left month is (250, 175) and the number starts 1359 dots right
// of it, with its baseline 1925 dots up.
TEST(YearPageEndToEnd, YearNumberInkOverTheMonths) {
    if (!testing::ghostscript_available()) GTEST_SKIP() << "no Ghostscript";
    const auto result = run_moonleaf({"-p", "-y", "2001", "-m", "13"});
    ASSERT_EQ(result.status, 0) << result.err;
    const auto rendered = testing::render_postscript(result.out, 50);
    ASSERT_TRUE(rendered.run.clean()) << rendered.run.messages;
    ASSERT_EQ(rendered.pages.size(), 1u);
    const auto landscape = testing::PageOrientation::landscape;
    const auto number = rendered.pages[0].count({250 + 1359, 175 + 1925, 360, 110}, landscape);
    EXPECT_GT(number.dark, number.total / 5);
    // Nothing between the number and the top row's titles, right of the number.
    const auto beside = rendered.pages[0].count({250 + 1359 + 500, 175 + 1925, 300, 110}, landscape);
    EXPECT_EQ(beside.dark, 0);
}

TEST(YearPageEndToEnd, PclYearPage) {
    const auto result = run_moonleaf({"-l", "-y", "2001", "-m", "13"});
    ASSERT_EQ(result.status, 0) << result.err;
    const testing::PclDocument doc = testing::read_pcl(result.out, {.paint = false});
    ASSERT_TRUE(doc.ok()) << doc.error << " at byte " << doc.error_offset;
    ASSERT_EQ(doc.page_count(), 1u);
    const testing::PclPage& page = doc.pages[0];
    EXPECT_TRUE(page.landscape);
    EXPECT_TRUE(page.ejected);
    int titles = 0, year = 0, signature = 0;
    for (const testing::PclText& t : page.texts) {
        titles += t.text.size() > 7 && t.text.substr(t.text.size() - 7) == "   2001";
        year += t.text == "2001" && t.size == 40 && t.weight == 3;
        signature += t.text == "Moonleaf,1993" && t.size == 6;
    }
    EXPECT_EQ(titles, 12);
    EXPECT_EQ(year, 1);
    EXPECT_EQ(signature, 1);
}

}  // namespace
}  // namespace moonleaf
