// The times of the terms and the Moon's phases on a month page (-T), read
// back as a reader sees them: the PostScript page rendered by Ghostscript,
// the PCL page painted by the PCL reader. February 2026 has one of each
// phase: the full moon on the 2nd, the last quarter on the 9th, the new moon
// on the 17th, the first quarter on the 24th, and the terms on the 4th and
// the 18th.
#include <gtest/gtest.h>

#include <regex>
#include <string>

#include "pcl_reader.h"
#include "support/ghostscript.h"
#include "support/run_program.h"

namespace moonleaf {
namespace {

using testing::DotBox;
using testing::run_moonleaf;

// Where the page shows a time: the baseline start of its text, in page dots.
struct Shown {
    int x = 0;
    int y = 0;
};

// "X Y m (04:02)S" in the PostScript page.
std::optional<Shown> time_on_page(const std::string& postscript, const std::string& clock) {
    std::smatch match;
    if (!std::regex_search(postscript, match, std::regex("(\\d+) (\\d+) m \\(" + clock + "\\)S"))) return std::nullopt;
    return Shown{std::stoi(match[1]), std::stoi(match[2])};
}

// What a phase mark looks like, left of its time: four probes inside its
// 24-dot square, each all ink or all paper.
struct MarkCase {
    const char* clock;
    const char* what;
    bool left_inside;   // the interior left of the middle is black
    bool right_inside;  // and right of it
};

constexpr MarkCase marks[] = {
    {"06:09", "full moon, open", false, false},
    {"20:43", "last quarter, dark on the right", false, true},
    {"20:01", "new moon, filled", true, true},
    {"20:27", "first quarter, dark on the left", true, false},
};

// The square of the mark before the time shown: 6 dots of gap, the mark
// 24 dots wide standing 2 dots below the baseline.
DotBox mark_square(Shown time) { return {time.x - 30, time.y - 2, 24, 24}; }
DotBox left_inside(DotBox m) { return {m.x + 5, m.y + 9, 5, 6}; }
DotBox right_inside(DotBox m) { return {m.x + 14, m.y + 9, 5, 6}; }
// The rim on the left and on the right, 3 dots wide at the middle rows.
DotBox left_rim(DotBox m) { return {m.x, m.y + 10, 2, 4}; }
DotBox right_rim(DotBox m) { return {m.x + 22, m.y + 10, 2, 4}; }

TEST(SkyPages, PhaseMarksAndTimesInGhostscript) {
    if (!testing::ghostscript_available()) GTEST_SKIP() << "no Ghostscript";
    const auto run = run_moonleaf({"-p", "-T", "-y", "2026", "-m", "2"});
    ASSERT_EQ(run.status, 0) << run.err;
    const auto rendered = testing::render_postscript(run.out, testing::RenderRequest{300});
    ASSERT_TRUE(rendered.run.clean()) << rendered.run.messages;
    ASSERT_EQ(rendered.pages.size(), 1u);
    const testing::GrayPage& page = rendered.pages[0];
    const auto orientation = testing::PageOrientation::landscape;
    const auto all_ink = [&](DotBox b) {
        const auto counts = page.count(b, orientation);
        return counts.total > 0 && counts.dark == counts.total;
    };
    const auto all_paper = [&](DotBox b) {
        const auto counts = page.count(b, orientation);
        return counts.total > 0 && counts.white == counts.total;
    };
    for (const MarkCase& mark : marks) {
        const std::optional<Shown> time = time_on_page(run.out, mark.clock);
        ASSERT_TRUE(time) << "no time " << mark.clock << " on the page";
        const DotBox square = mark_square(*time);
        EXPECT_TRUE(all_ink(left_rim(square))) << mark.what;
        EXPECT_TRUE(all_ink(right_rim(square))) << mark.what;
        EXPECT_TRUE(mark.left_inside ? all_ink(left_inside(square)) : all_paper(left_inside(square))) << mark.what;
        EXPECT_TRUE(mark.right_inside ? all_ink(right_inside(square)) : all_paper(right_inside(square))) << mark.what;
        // The time itself is drawn right of the mark.
        EXPECT_GT(page.count({time->x, time->y, 60, 20}, orientation).dark, 20) << mark.what;
    }
    // The terms' times stand under their names, 30 dots below the glyphs.
    for (const char* clock : {"04:02", "23:51"}) {
        const std::optional<Shown> time = time_on_page(run.out, clock);
        ASSERT_TRUE(time) << "no term time " << clock;
        EXPECT_GT(page.count({time->x, time->y, 60, 20}, orientation).dark, 20) << clock;
        EXPECT_GT(page.count({time->x, time->y + 30, 48, 24}, orientation).dark, 20) << clock << ": no name above";
    }
    // Without -T the page has none of them.
    const auto plain = run_moonleaf({"-p", "-y", "2026", "-m", "2"});
    ASSERT_EQ(plain.status, 0) << plain.err;
    EXPECT_FALSE(time_on_page(plain.out, "20:01"));
}

// The PCL page draws the same marks where the PostScript page has them: its
// logical page starts 75 dots right of the sheet's edge and 150 below its
// top, y downwards.
TEST(SkyPages, PhaseMarksInThePclReaderWhereThePostScriptPageHasThem) {
    const auto postscript = run_moonleaf({"-p", "-T", "-y", "2026", "-m", "2"});
    const auto pcl = run_moonleaf({"-l", "-T", "-y", "2026", "-m", "2"});
    ASSERT_EQ(postscript.status, 0) << postscript.err;
    ASSERT_EQ(pcl.status, 0) << pcl.err;
    const testing::PclDocument doc = testing::read_pcl(pcl.out);
    ASSERT_TRUE(doc.ok()) << doc.error;
    ASSERT_EQ(doc.page_count(), 1u);
    const testing::PclPage& page = doc.pages[0];
    const auto every_dot = [&](DotBox b, bool ink) {
        for (int y = b.y; y < b.y + b.h; ++y)
            for (int x = b.x; x < b.x + b.w; ++x)
                if (page.ink(x - 75, 2475 - 150 - 1 - y) != ink) return false;
        return true;
    };
    for (const MarkCase& mark : marks) {
        const std::optional<Shown> time = time_on_page(postscript.out, mark.clock);
        ASSERT_TRUE(time) << mark.clock;
        const DotBox square = mark_square(*time);
        EXPECT_TRUE(every_dot(left_rim(square), true)) << mark.what;
        EXPECT_TRUE(every_dot(right_rim(square), true)) << mark.what;
        EXPECT_TRUE(every_dot(left_inside(square), mark.left_inside)) << mark.what;
        EXPECT_TRUE(every_dot(right_inside(square), mark.right_inside)) << mark.what;
        bool printed = false;
        for (const testing::PclText& text : page.texts) printed |= text.text == mark.clock;
        EXPECT_TRUE(printed) << mark.clock << " is not printed";
    }
}

}  // namespace
}  // namespace moonleaf
