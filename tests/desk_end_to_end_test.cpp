// Whole desk calendars from the built program, read back by Ghostscript and by
// the PCL reader.
#include <gtest/gtest.h>

#include <cstdio>
#include <string>
#include <vector>

#include "pcl_reader.h"
#include "support/desk_weeks.h"
#include "support/ghostscript.h"
#include "support/run_program.h"

namespace moonleaf {
namespace {

using testing::run_moonleaf;

struct DeskRun {
    int option;  // -d 0 asks for week pages, desk mode 4
    int year;
    int month;
};

// Whole years beginning on a Monday and on a Sunday, a leap February, a
// month that begins on a Sunday and ends on a Tuesday, and the last year of
// the table, whose last week runs into January 2101.
std::vector<DeskRun> desk_runs() {
    std::vector<DeskRun> runs;
    for (int option = 0; option <= 3; ++option) {
        for (const auto& [year, month] : {std::pair{2001, 0}, {2006, 0}, {2004, 2}, {2001, 7}, {2100, 0}}) {
            runs.push_back({option, year, month});
        }
    }
    return runs;
}

int mode_of(int option) { return option == 0 ? 4 : option; }

std::vector<std::string> arguments(const char* output, const DeskRun& r) {
    return {output, "-d", std::to_string(r.option), "-y", std::to_string(r.year), "-m", std::to_string(r.month)};
}

std::string describe(const DeskRun& r) {
    return "-d " + std::to_string(r.option) + " -y " + std::to_string(r.year) + " -m " + std::to_string(r.month);
}

TEST(DeskEndToEnd, GhostscriptReadsEveryPostScriptDeskCalendar) {
    if (!testing::ghostscript_available()) GTEST_SKIP() << "no Ghostscript";
    for (const DeskRun& r : desk_runs()) {
        SCOPED_TRACE(describe(r));
        const auto result = run_moonleaf(arguments("-p", r));
        ASSERT_EQ(result.status, 0) << result.err;
        EXPECT_EQ(result.err, "");
        const auto gs = testing::interpret_postscript(result.out);
        EXPECT_TRUE(gs.clean()) << gs.messages;
        EXPECT_EQ(static_cast<std::size_t>(gs.pages), testing::expected_desk_pages(mode_of(r.option), r.year, r.month).size());
    }
}

// A desk calendar exists only as pages: a text mode gives PostScript.
TEST(DeskEndToEnd, TextModeGivesPostScript) {
    const auto result = run_moonleaf({"-a", "-d", "2", "-y", "2006", "-m", "1"});
    ASSERT_EQ(result.status, 0) << result.err;
    EXPECT_EQ(result.out.rfind("%!PS", 0), 0u);
    if (!testing::ghostscript_available()) GTEST_SKIP() << "no Ghostscript";
    const auto gs = testing::interpret_postscript(result.out);
    EXPECT_TRUE(gs.clean()) << gs.messages;
    EXPECT_EQ(static_cast<std::size_t>(gs.pages), testing::expected_desk_pages(2, 2006, 1).size());
}

TEST(DeskEndToEnd, PclDeskCalendarsHoldTheirDaysPageByPage) {
    for (const DeskRun& r : desk_runs()) {
        SCOPED_TRACE(describe(r));
        const auto result = run_moonleaf(arguments("-l", r));
        ASSERT_EQ(result.status, 0) << result.err;
        const testing::PclDocument doc = testing::read_pcl(result.out, {.paint = false});
        ASSERT_TRUE(doc.ok()) << doc.error << " at byte " << doc.error_offset;
        const auto expected = testing::expected_desk_pages(mode_of(r.option), r.year, r.month);
        ASSERT_EQ(doc.page_count(), expected.size());
        for (std::size_t i = 0; i < expected.size(); ++i) {
            SCOPED_TRACE("page " + std::to_string(i));
            const testing::PclPage& page = doc.pages[i];
            EXPECT_TRUE(page.ejected);
            EXPECT_EQ(page.landscape, r.option == 0);
            std::vector<int> days;
            for (const testing::PclText& t : page.texts) {
                int day = 0, left = 0;
                if (std::sscanf(t.text.c_str(), "Day %d - %d", &day, &left) == 2) days.push_back(day);
            }
            EXPECT_EQ(days, expected[i].days);
        }
    }
}

}  // namespace
}  // namespace moonleaf
